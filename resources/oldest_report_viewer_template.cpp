// Dialog 177: the report viewer of the oldest model.
#include "resources/report_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Describes the report viewer: reading controls and time display on top, the report list in the
// middle, saving and closing below. These headings become the list's columns in array order, read
// across each line, so position 0 is the time, 2 the latitude and 7 the inputs. Code that fills
// the list must use the same order.
const char* const kOldestReportColumnHeadings[kOldestReportColumnCount] = {
    "Время",       "Событие",
    "Широта",      "Долгота",
    "Курс",        "Высота",
    "Скорость",    "IN1...IN5",
    "AN1",         "AN2",
    "AN3",         "Счетчик IN1",
    "OUT1...OUT5", "SIM",
    "GPS антенна", "Внешнее питание",
    "Зажигание",   "Регистрация GSM",
    "Аккумулятор", "Движение",
};

const DialogTemplate& OldestReportDialog() {
  // The lambda gives the headings a local vector and still runs only once, on the first call.
  static const DialogTemplate dialog = [] {
    // Each entry becomes a std::string, so none may be null. Raising the column count without
    // adding a heading would leave a null one at the end.
    std::vector<std::string> headings(kOldestReportColumnHeadings,
                                      kOldestReportColumnHeadings + kOldestReportColumnCount);
    // The offset's sign has its own button because an HH:mm time cannot be negative.
    return Dialog(kOldestReportDialog, "Просмотр отчетов",
                  {
                      Row({
                          Group("Обновить информацию",
                                {
                                    Row({Button(kReadNewButton, "Отобразить новые отчеты"),
                                         Button(kReadLastButton, "Отобразить последние"),
                                         Edit(kReadLastEdit).Number().Width(28)}),
                                    Check(kRealTimeCheck, "Отображать отчеты в реальном времени"),
                                }),
                          Stretch(),
                          Column({
                              Static("Отображение времени:"),
                              Row({Combo(kTimeModeCombo, {"Всемирное", "Как в Windows", "Локальное"}).Width(90),
                                   Button(kOffsetSignButton, "+").Width(14),
                                   TimePicker(kOffsetPicker, "HH:mm").Width(40)}),
                          }),
                      }),
                      List(kReportList, headings).Flags(style::GridLines | style::SingleSelection).Height(170).Expand(),
                      Row({Stretch(), Button(kSaveTextButton, "Сохранить в текстовый файл"),
                           Button(kSaveDolmetButton, "Сохранить в формате Dolmet"), Button(IDOK, "Закрыть").Default(),
                           Button(IDCANCEL, "Cancel").Hidden()}),
                  })
        .Style(dialog_style::Resizable)
        .Size(444, 258);
  }();
  return dialog;
}

}  // namespace resources
