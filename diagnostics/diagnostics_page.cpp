/*
 * Gives the pages their common means of writing, styling and hiding fields, with the text and
 * visibility changes carried out on the window thread.
 */
#include "diagnostics/diagnostics_page.h"

#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

namespace {

constexpr const char* kValueFace = "MS Sans Serif";
constexpr int kValueHeight = 14;

}  // namespace

CDiagnosticsPage::CDiagnosticsPage(int dialogId) : platform::CDialog(resources::DialogTemplateOf(dialogId)) {}

void CDiagnosticsPage::Apply(const std::vector<Field>& fields) const {
  const HWND self = GetSafeHwnd();
  // The lambda holds fields and self by reference, so it has to finish before Apply returns.
  RunOnGuiThread([&] {
    for (const Field& f : fields) {
      platform::SetDlgItemText(self, f.id, f.text);
      // A field without a colour keeps the one it had, so a caller must pass a colour to undo an
      // earlier one.
      if (f.colour) platform::SetDlgItemTextColor(self, f.id, *f.colour);
    }
  });
}

void CDiagnosticsPage::SetValueFont(std::initializer_list<int> ids) const {
  for (int id : ids) platform::SetDlgItemFont(GetSafeHwnd(), id, kValueFace, kValueHeight, true, false);
}

void CDiagnosticsPage::ShowControls(std::initializer_list<const int*> groups, size_t groupSize, bool shown) const {
  const HWND self = GetSafeHwnd();
  RunOnGuiThread([&] {
    for (const int* group : groups) {
      // The pointers carry no length, so each group needs at least groupSize ids.
      for (size_t i = 0; i < groupSize; ++i)
        platform::ShowWindow(platform::GetDlgItem(self, group[i]), shown ? SW_SHOW : SW_HIDE);
    }
  });
}

}  // namespace qv
