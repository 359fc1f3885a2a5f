// Dialogs 209 (scroll frame), 227 (ST parameter editor) and the empty
// templates of the settings pages still to come.
#include "resources/dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Returns dialog templates that are each built on first use and then kept. The scroll frame holds
// two scroll bars, the parameter editor is a short form closed by OK or Cancel, and
// EmptyPageDialog yields a child dialog without controls for an id given at compile time.
const DialogTemplate& ScrollFrameDialog() {
  static const DialogTemplate dialog =
      Dialog(209, "", {ScrollBar(1280, true), ScrollBar(1281, false)}).Style(dialog_style::Child).Size(279, 187);
  return dialog;
}

// Combo 1331 gets no items here, so the code that opens the dialog has to fill it.
const DialogTemplate& StParamEditDialog() {
  static const DialogTemplate dialog = Dialog(227, "Dialog",
                                              {
                                                  Row({Static("Параметр"), Combo(1331).Expand()}),
                                                  Row({Static("Аргументы"), Edit(1332).Expand()}),
                                                  Row({Static("Название"), Edit(1333).Expand()}),
                                                  Row({Stretch(), Button(IDOK, "OK").Default(),
                                                       Button(IDCANCEL, "Cancel")}),
                                              })
                                           .Size(160, 81);
  return dialog;
}

// Id is a template argument so that each id has its own static dialog. With a run-time parameter
// the single static would keep the id of the first call for all later ones.
template <int Id>
const DialogTemplate& EmptyPageDialog() {
  static const DialogTemplate dialog = Dialog(Id, "", {}).Style(dialog_style::Child);
  return dialog;
}

// The template's body is in this source file, so other files can link only to the ids instantiated
// here. An empty page with a new id needs its own line in this list.
template const DialogTemplate& EmptyPageDialog<131>();
template const DialogTemplate& EmptyPageDialog<133>();
template const DialogTemplate& EmptyPageDialog<186>();
template const DialogTemplate& EmptyPageDialog<187>();
template const DialogTemplate& EmptyPageDialog<188>();
template const DialogTemplate& EmptyPageDialog<190>();
template const DialogTemplate& EmptyPageDialog<194>();
template const DialogTemplate& EmptyPageDialog<196>();
template const DialogTemplate& EmptyPageDialog<207>();
template const DialogTemplate& EmptyPageDialog<215>();
template const DialogTemplate& EmptyPageDialog<222>();
template const DialogTemplate& EmptyPageDialog<226>();

}  // namespace resources
