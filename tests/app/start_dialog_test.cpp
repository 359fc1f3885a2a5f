// The start-up dialog with a real connection manager and an emulated
// controller: the probe, the port choice and the ways the dialog ends.
#include <gtest/gtest.h>

#include <cstdlib>

#include "link/connection_manager.h"
#include "link/start_dialog.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "platform/window_registry.h"
#include "resources/main_resources.h"
#include "support/emulated_com_port.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// Runs the dialog against a real manager whose COM1 and COM10 lead to names in a temporary folder,
// where a test may plug an emulated controller. A test that plugs none gets a port that does not
// open.
class StartDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    setenv("QV_PROGRAM_DIR", folder_.Path().c_str(), 1);
    setenv("QV_COM1", (folder_ / "ttyQV1").c_str(), 1);
    setenv("QV_COM10", (folder_ / "ttyQV10").c_str(), 1);
    window_.CreateMessageWindow();
    // The recording window is the one the manager reports to, so a test can check which link
    // notices were sent. It has to exist first, as the manager takes its handle.
    manager_ = std::make_unique<QVDRVManager>(folder_.Path(), window_.GetSafeHwnd());
  }
  void TearDown() override {
    // The manager goes while the port variables are still set and the window it reports to still
    // exists.
    manager_.reset();
    unsetenv("QV_COM1");
    unsetenv("QV_COM10");
  }

  // Runs the dialog with drive as its user; returns its result.
  INT_PTR Run(const std::function<void(HWND)>& drive) {
    CStartDialog dialog(manager_.get(), HWND{});
    // DoModal does not return until the dialog ends, so the user's part has to run from this hook.
    // The id check keeps drive away from other modal dialogs.
    ScopedModalHook hook([&](CDialog& d) {
      if (d.Template().id == res::kStartDialog) drive(d.GetSafeHwnd());
    });
    const INT_PTR result = dialog.DoModal();
    modelChoice_ = dialog.GetModelChoice();
    answered_ = dialog.ControllerAnswered();
    return result;
  }
  static void Command(HWND d, int id, int code) {
    SendMessage(d, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), static_cast<unsigned>(code)), 0);
  }

  TempFolder folder_;
  ScopedMessageBoxAnswers boxes_;
  RecordingWindow window_;
  std::unique_ptr<QVDRVManager> manager_;
  int modelChoice_ = -1;
  bool answered_ = false;
};

// The drive only reads the controls and sends no command, so IDOK can come only from the probe
// finding the controller.
TEST_F(StartDialog, AControllerThatAnswersAtOnceClosesItWithOk) {
  EmulatedComPort controller(folder_ / "ttyQV1", DefaultKeyController());
  ASSERT_TRUE(controller.Plug());
  ASSERT_TRUE(manager_->OpenPort());
  std::string message;
  std::vector<std::string> coms;
  EXPECT_EQ(Run([&](HWND d) {
              message = GetDlgItemText(d, res::kStartMessage);
              coms.push_back(ComboGetLBText(d, res::kStartComList, ComboGetCurSel(d, res::kStartComList)));
            }),
            IDOK);
  EXPECT_TRUE(answered_);
  EXPECT_EQ(modelChoice_, 0);
  EXPECT_EQ(message,
            "Не удалось обнаружить подключенный контроллер \"Quorvel\". Проверьте установку драйверов для USB, "
            "соединение контроллера с компьютером, наличие питания контроллера, а также выбор СОМ-порта.");
  // A list of one entry also shows that the drive ran exactly once.
  EXPECT_EQ(coms, std::vector<std::string>{"COM1"});
}

// Reads the template alone and needs no fixture. It has a suite name of its own because GoogleTest
// does not let TEST and TEST_F share one.
TEST(StartDialogTemplate, HasItsCaptionAndSize) {
  const DialogTemplate& t = res::StartDialog();
  EXPECT_EQ(t.id, 175);
  EXPECT_EQ(t.caption, "Ошибка связи");
  EXPECT_EQ(t.width, 222);
  EXPECT_EQ(t.height, 111);
}

// Shown as the user sees it, with its message: every line and the whole
// button text are there.
TEST_F(StartDialog, ItsMessageAndItsControlsShowTheirTextsWhole) {
  // Replaced only if the drive runs; otherwise the final comparison with an empty list fails.
  std::vector<std::string> problems{"not run"};
  EXPECT_EQ(Run([&](HWND d) {
              problems = TextFitProblems(detail::WidgetOf(d));
              Command(d, IDCANCEL, BN_CLICKED);
            }),
            IDCANCEL);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// IDOK alone does not tell that a controller was found: Enter gives it too, and only
// ControllerAnswered tells the two apart.
TEST_F(StartDialog, EnterEndsItWithOkAlthoughNoControllerAnswered) {
  EXPECT_EQ(Run([](HWND d) { Command(d, IDOK, BN_CLICKED); }), IDOK);
  EXPECT_FALSE(answered_);
}

TEST_F(StartDialog, TheButtonEndsItWithCancelAndTheChosenModel) {
  EXPECT_EQ(Run([](HWND d) {
              ComboSetCurSel(d, res::kStartModelList, 2);  // "Quorvel ST"
              Command(d, IDCANCEL, BN_CLICKED);
            }),
            IDCANCEL);
  EXPECT_EQ(modelChoice_, 2);
}

TEST_F(StartDialog, ChoosingCom10OpensThatPortAndFindsTheControllerThere) {
  EmulatedComPort controller(folder_ / "ttyQV10", DefaultKeyController());
  ASSERT_TRUE(controller.Plug());
  EXPECT_EQ(Run([](HWND d) {
              // The list starts at COM1, so index 9 is COM10. Setting a selection in Win32 sends
              // no notice, so the test sends CBN_SELCHANGE itself.
              ComboSetCurSel(d, res::kStartComList, 9);
              Command(d, res::kStartComList, CBN_SELCHANGE);
            }),
            IDOK);
  EXPECT_TRUE(answered_);
  EXPECT_EQ(manager_->comPort, 10);
  EXPECT_TRUE(manager_->IsPortOpen());
}

TEST_F(StartDialog, APortThatDoesNotOpenIsReportedAndTheProbeGoesOn) {
  int passes = 0;
  EXPECT_EQ(Run([&](HWND d) {
              // No emulated port is plugged here, so reopening with the new choice fails and
              // brings the box. The manager keeps the new index all the same, as the last check
              // shows.
              ComboSetCurSel(d, res::kStartBaudList, 1);
              Command(d, res::kStartBaudList, CBN_SELCHANGE);
              WaitUntil([&] { return !boxes_.Texts().empty(); }, 3000);
              passes = static_cast<int>(boxes_.Texts().size());
              Command(d, IDCANCEL, BN_CLICKED);
            }),
            IDCANCEL);
  EXPECT_EQ(passes, 1);
  ASSERT_FALSE(boxes_.Requests().empty());
  EXPECT_EQ(boxes_.Requests()[0].text, "Ошибка соеденения с СОМ-портом!");
  EXPECT_EQ(boxes_.Requests()[0].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(manager_->baudIndex, 1);
}

TEST_F(StartDialog, TheSamePortAgainDoesNotReopenIt) {
  emu::EmulatorConfig silent = DefaultKeyController();
  silent.faults.silence = true;  // the port takes writes, nobody answers
  EmulatedComPort controller(folder_ / "ttyQV1", silent);
  ASSERT_TRUE(controller.Plug());
  ASSERT_TRUE(manager_->OpenPort());
  // Drops the notices from the OpenPort above, so that whatever is recorded later comes from the
  // dialog's run.
  window_.Clear();
  EXPECT_EQ(Run([](HWND d) {
              Command(d, res::kStartComList, CBN_SELCHANGE);  // still COM1, 57600
              Sleep(500);                                     // a few probe passes
              Command(d, IDCANCEL, BN_CLICKED);
            }),
            IDCANCEL);
  // Reopening the port would show up here as a new link status notice.
  EXPECT_TRUE(window_.Records(WM_QV_LINK_STATUS).empty());
}

}  // namespace
}  // namespace qv::test
