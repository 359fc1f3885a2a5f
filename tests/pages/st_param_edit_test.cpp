/*
 * Runs the parameter edit dialog modally and checks what it shows and what it hands back. Each
 * test builds the dialog with a kind, arguments and a name; Run installs a hook that gets the
 * dialog's window, acts as the user and presses a button, and DoModal returns that button's id.
 * Afterwards the accessors are compared with the edited values on OK, or with the constructor's
 * values on Cancel. Control 1331 is the kind list, 1332 the arguments and 1333 the name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pages/st_param_edit.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "test_pages.h"

namespace qv {
namespace {

using namespace platform;

class ParamEditTest : public pages_test::GuiTest {
 protected:
  INT_PTR Run(CQVSTTab_ParamEdit& dialog, std::function<void(HWND)> act) {
    // The hook must exist before DoModal is called, since act is what closes the dialog: each act
    // in these tests ends by pressing OK or Cancel.
    ScopedModalHook hook([&](CDialog& d) { act(d.GetSafeHwnd()); });
    return dialog.DoModal();
  }
  static void Press(HWND d, int id) {
    // Packs the message as a real button click does: the control id in the low word of wParam and
    // BN_CLICKED in the high word.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED), 0);
  }
  // The user picks the kind, types the arguments and the name and presses
  // button; what DoModal returns.
  INT_PTR EditAndPress(CQVSTTab_ParamEdit& dialog, int kind, const char* arguments, const char* name, int button) {
    return Run(dialog, [=](HWND d) {
      ComboSetCurSel(d, 1331, kind);
      SetDlgItemText(d, 1332, arguments);
      SetDlgItemText(d, 1333, name);
      Press(d, button);
    });
  }
  // The values the dialog gives its caller.
  static void ExpectValues(const CQVSTTab_ParamEdit& dialog, int kind, const std::string& arguments,
                           const std::string& name) {
    EXPECT_EQ(dialog.Kind(), kind);
    EXPECT_EQ(dialog.Arguments(), arguments);
    EXPECT_EQ(dialog.Name(), name);
  }
};

TEST_F(ParamEditTest, ShowsTheValuesGivenAndTheEightKinds) {
  CQVSTTab_ParamEdit dialog(3, "IN1", "Обороты");
  EXPECT_EQ(dialog.Template().id, 227);
  EXPECT_EQ(dialog.Template().caption, "Dialog");
  const char* kinds[] = {"Цифровой вход", "Аналоговый вход", "Частота",    "Счетчик",
                         "Источник 5",    "Источник 6",      "Источник 7", "Источник 8"};
  EXPECT_EQ(Run(dialog,
                [&](HWND d) {
                  ASSERT_EQ(ComboGetCount(d, 1331), 8);
                  for (int i = 0; i < 8; ++i) EXPECT_EQ(ComboGetLBText(d, 1331, i), kinds[i]);
                  EXPECT_EQ(ComboGetCurSel(d, 1331), 3);
                  EXPECT_EQ(GetDlgItemText(d, 1332), "IN1");
                  EXPECT_EQ(GetDlgItemText(d, 1333), "Обороты");
                  Press(d, IDOK);
                }),
            IDOK);
  ExpectValues(dialog, 3, "IN1", "Обороты");
}

TEST_F(ParamEditTest, OkReturnsTheEditedValues) {
  CQVSTTab_ParamEdit dialog(0, "a", "b");
  EXPECT_EQ(EditAndPress(dialog, 7, "IN2 IN3", "", IDOK), IDOK);
  ExpectValues(dialog, 7, "IN2 IN3", "");  // the caller turns the empty name into the default one
}

TEST_F(ParamEditTest, AKindOutOfRangeLeavesNoSelectionAndOkGivesMinusOne) {
  // The valid kinds are 0 to 7, so these take a value below the range, the first one above it and
  // one far above.
  for (int kind : {-1, 8, 100}) {
    CQVSTTab_ParamEdit dialog(kind, "", "x");
    EXPECT_EQ(Run(dialog,
                  [](HWND d) {
                    EXPECT_EQ(ComboGetCurSel(d, 1331), -1);
                    Press(d, IDOK);
                  }),
              IDOK);
    // OK reads the selection back from the list, so a dialog built with 100 returns -1 and not
    // 100.
    EXPECT_EQ(dialog.Kind(), -1) << kind;
  }
}

TEST_F(ParamEditTest, CancelKeepsTheValuesGiven) {
  CQVSTTab_ParamEdit dialog(2, "AN1", "Топливо");
  EXPECT_EQ(EditAndPress(dialog, 5, "zzz", "yyy", IDCANCEL), IDCANCEL);
  ExpectValues(dialog, 2, "AN1", "Топливо");
}

}  // namespace
}  // namespace qv
