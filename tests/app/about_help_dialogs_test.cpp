// The shell's help and About boxes: the help box shows the caption and text
// it was given; both end with OK.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/about_dialog.h"
#include "app/help_dialog.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "resources/identity_dialogs.h"

namespace qv {
namespace {

using namespace platform;

void Press(CDialog& d, int id) { SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Runs the dialog with script driving it; the script ends it.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script) {
  ScopedModalHook hook(std::move(script));
  return dialog.DoModal();
}

TEST(AboutAndHelpBoxes, HelpShowsItsCaptionAndTextAndAboutCloses) {
  EnsureApplication();
  CHelpDlg help("Справка", "Текст справки.");
  EXPECT_EQ(RunModal(help,
                     [](CDialog& d) {
                       EXPECT_EQ(d.GetWindowText(), "Справка");
                       EXPECT_EQ(d.GetDlgItemText(resources::kHelpText), "Текст справки.");
                       Press(d, IDOK);
                     }),
            IDOK);
  CAboutDlg about;
  EXPECT_EQ(RunModal(about, [](CDialog& d) { Press(d, IDOK); }), IDOK);
}

}  // namespace
}  // namespace qv
