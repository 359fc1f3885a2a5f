// A dialog run modally over a modal owner window, as the program runs its
// dialogs over the main dialog: the owner stands away from the screen's
// centre, so that a dialog centred on the screen is not centred on it.
#pragma once
#include <QWidget>
#include <functional>

#include "platform/dialog.h"
#include "platform/dialog_template.h"

namespace qv::test {

// run makes the dialog (with the owner's handle where the program gives its
// dialog one) and runs it modally; look sees it with its modal loop running,
// then the dialog and the owner end. Modal windows the dialog opens itself
// are left to it.
inline void LookAtModal(const std::function<void(platform::HWND owner)>& run,
                        const std::function<void(platform::CDialog& dialog, QWidget* owner)>& look) {
  using namespace platform::tpl;
  platform::CDialog owner(Dialog(9971, "Владелец", {Static("").Width(240).Height(160)}));
  int opened = 0;
  const platform::ScopedModalHook hook([&](platform::CDialog& dialog) {
    ++opened;
    if (opened == 1) {
      dialog.GetWidget()->move(24, 16);
      run(dialog.GetSafeHwnd());
      dialog.EndDialog(platform::IDCANCEL);
    } else if (opened == 2) {
      look(dialog, owner.GetWidget());
      dialog.EndDialog(platform::IDCANCEL);
    }
  });
  owner.DoModal();
}

}  // namespace qv::test
