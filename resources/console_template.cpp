// Dialog 210: the console.
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// The dialog is resizable, and only the hint and the log edit carry Expand(), so they are the ones
// marked to take extra room, while both buttons ask for a width of 50. The hint is one string of
// two joined literals, and the \n inside it makes the line break that Multiline() is there to
// show. Style() is chained before the static is initialised, so later calls return the template
// with the style set.
const DialogTemplate& ConsoleDialog() {
  static const DialogTemplate dialog = Dialog(
                                           kConsoleDialog, "Консоль",
                                           {
                                               Row({
                                                   Static("Запишите в файл лог работы контроллера (5-7 минут) для \n"
                                                          "анализа поведения контроллера при обращении в техподдержку.")
                                                       .Multiline()
                                                       .Expand(),
                                                   Button(kConsoleClearButton, "Очистить").Width(50),
                                                   Button(kConsoleSaveButton, "В файл").Width(50),
                                               }),
                                               Edit(kConsoleEdit).Multiline().Width(360).Height(220).Expand(),
                                           })
                                           .Style(dialog_style::Resizable);
  return dialog;
}

}  // namespace resources
