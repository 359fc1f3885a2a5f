// The program's dialog templates, found by dialog id. Each dialog lives in a
// file named for what it holds (resources/README.md lists them by id) and is
// listed in dialog_table.cpp; the tab pages' templates are listed by the page
// factory (pages/page_factory.cpp) instead.
#pragma once
#include <vector>

#include "platform/dialog_template.h"

namespace resources {

// The template of dialog id, or null when the table has none (as for a tab page).
const platform::DialogTemplate* FindDialog(int id);
// What makes it, or null.
platform::TemplateMaker FindDialogMaker(int id);
// A copy of the template of dialog id, or an empty template when there is none.
platform::DialogTemplate DialogTemplateOf(int id);
// Every id of the table, ascending.
std::vector<int> DialogIds();

// A dialog with one control of every kind, for tests and for a look at them.
inline constexpr int kControlGalleryDialog = 900;
const platform::DialogTemplate& ControlGalleryDialog();

// A dialog with the shared controls of the pages and diagnostics (manual and
// three-state boxes, clickable icons, fonts, IP controls, time pickers,
// lamps, bars and the gauge, list and tree), for a look at them.
inline constexpr int kSharedControlsDialog = 901;
const platform::DialogTemplate& SharedControlsDialog();

// The scroll frame and the ST parameter editor.
inline constexpr int kScrollFrameDialog = 209;
inline constexpr int kStParamEditDialog = 227;
const platform::DialogTemplate& ScrollFrameDialog();
const platform::DialogTemplate& StParamEditDialog();
// The settings pages whose controls are still to come: an empty child dialog.
template <int Id>
const platform::DialogTemplate& EmptyPageDialog();

}  // namespace resources
