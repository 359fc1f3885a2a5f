// The main dialog's quieter corners: real key presses and the close box, a
// controller that never answers, clicks beside the link field, a controller
// reached through a fake telematic server, and the choice of a stored
// profile after edits of one read from the controller.
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>

#include "common/format_std_string.h"
#include "common/profile_file.h"
#include "engine/device.h"
#include "fake_server/server_scripts.h"
#include "link/server_blocks.h"
#include "link/server_settings.h"
#include "main_dialog_fixture.h"
#include "platform/control_widgets.h"
#include "platform/dialog.h"
#include "platform/fit_window.h"
#include "platform/status_bar.h"
#include "platform/timers.h"
#include "platform/window_registry.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;
namespace res = resources;

const QVDRV_Profile_t kRead = DistinctProfile(7001, "10.1.2.3");  // what Controller() holds

// The command names that each frame built while stdout was captured
// carried, one entry per frame, in order.
std::vector<std::vector<std::string>> FramesIn(const std::string& printed) {
  std::vector<std::vector<std::string>> frames;
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("--- CreateCmd ---") != std::string::npos) {
      frames.emplace_back();
      continue;
    }
    const size_t at = line.find(" c:");
    if (at == std::string::npos || frames.empty()) continue;
    std::string name = line.substr(at + 3);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    frames.back().push_back(name);
  }
  return frames;
}

int FramesWith(const std::vector<std::vector<std::string>>& frames, const std::string& name) {
  int n = 0;
  for (const auto& f : frames) n += std::count(f.begin(), f.end(), name) > 0;
  return n;
}

class MainDialogEdges : public MainDialogFixture {
 protected:
  // A key press as the keyboard delivers it: to the focused control first,
  // on to its parents while nobody takes it.
  void PressKey(int controlId, Qt::Key key) {
    QWidget* control = detail::WidgetOf(GetDlgItem(Hwnd(), controlId));
    ASSERT_NE(control, nullptr);
    control->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
  }
  void RightClickStatusBar(int x) {
    const RECT bar = GetWindowRect(dialog_->StatusBar().GetSafeHwnd());
    SendMessage(Hwnd(), WM_CONTEXTMENU, HwndToWParam(dialog_->StatusBar().GetSafeHwnd()),
                MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(bar.top + 2)));
  }
  bool WorkingIs(const QVDRV_Profile_t& p) const {
    return WireParts(dialog_->WorkingProfile(), 5, 104) == WireParts(p, 5, 104);
  }
  static ModalHook CancelStartDialog() {
    return [](CDialog& d) {
      if (d.Template().id == res::kStartDialog) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    };
  }
};

// Keys pressed on controls of the main dialog itself.
struct KeyCase {
  const char* name;
  int focus;
  Qt::Key key;
  bool modified;
  int answer;  // to the exit question, when one comes
  bool exits;
  size_t questions;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MainDialogKeys : public MainDialogEdges, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainDialogKeys, EnterRunsTheExitCommandAndEscapeNeverCloses) {
  const KeyCase& c = GetParam();
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  if (c.modified) MarkModified();
  boxes_.Push(c.answer);
  PressKey(c.focus, c.key);
  EXPECT_EQ(dlg.ExitStarted(), c.exits);
  ASSERT_EQ(boxes_.Texts().size(), c.questions);
  if (c.questions > 0) {
    EXPECT_EQ(boxes_.Texts()[0],
              "Изменения в профиле не были записаны в контроллер.\r\nзаписать изменения в контроллер?");
  }
  if (c.exits) {
    EXPECT_TRUE(WaitFor([&] { return !dlg.GetWidget()->isVisible(); }));
  } else {
    Sleep(kHandOverPauseMs + 100);
    EXPECT_TRUE(dlg.GetWidget()->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    OnTheMainDialog, MainDialogKeys,
    ::testing::Values(KeyCase{"EnterWithoutChanges", res::kProfileCombo, Qt::Key_Return, false, IDOK, true, 0},
                      KeyCase{"KeypadEnterAsksAndNoExits", res::kStopGprsCheck, Qt::Key_Enter, true, IDNO, true, 1},
                      KeyCase{"EnterAsksAndCancelStays", res::kProfileCombo, Qt::Key_Return, true, IDCANCEL, false, 1},
                      KeyCase{"EscapeOnTheCombo", res::kProfileCombo, Qt::Key_Escape, false, IDOK, false, 0},
                      KeyCase{"EscapeWithChanges", res::kStopGprsCheck, Qt::Key_Escape, true, IDOK, false, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(MainDialogEdges, ASilentControllerIsPresentAndGetsGprsFreezeOnlyOnce) {
  emu::EmulatorConfig config = DefaultKeyController();
  config.faults.silence = true;
  Controller(config);
  ScopedModalHook hook(CancelStartDialog());
  testing::internal::CaptureStdout();
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(dlg.Settings().StopGPRSmode);
  EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  Sleep(3 * kPollPeriodMs + 300);  // several passes that get no answer
  dlg.StopPresencePoll();
  const auto frames = FramesIn(testing::internal::GetCapturedStdout());
  EXPECT_GE(FramesWith(frames, "GetHwInfo"), 3);
  EXPECT_EQ(FramesWith(frames, "GprsFreeze"), 1);
  EXPECT_TRUE(Enabled(res::kWriteProfileButton));
  EXPECT_TRUE(Enabled(res::kReadProfileButton));
  dlg.StartPresencePoll();
}

TEST_F(MainDialogEdges, ARightClickBesideTheLinkFieldDoesNothing) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  const RECT bar = GetWindowRect(dlg.StatusBar().GetSafeHwnd());
  const int w = bar.Width();
  const struct {
    const char* where;
    int x;
  } misses[] = {
      {"the identification text", bar.left + w * 30 / 100},
      {"the progress bar", bar.left + w * 75 / 100},
      {"the left edge of the link text", bar.left + w * 80 / 100 + 6},  // strictly inside counts only
      {"past the right end", bar.left + w + 6},
  };
  for (const auto& miss : misses) {
    RightClickStatusBar(miss.x);
    EXPECT_TRUE(dlg.Manager()->IsPortOpen()) << miss.where;
    EXPECT_TRUE(dlg.PollRunning()) << miss.where;
    EXPECT_EQ(dlg.StatusBar().GetText(2), "COM1: ОК") << miss.where;
  }
  RightClickStatusBar(bar.left + w * 80 / 100 + 7);
  EXPECT_FALSE(dlg.Manager()->IsPortOpen());
}

TEST_F(MainDialogEdges, CancelKeepsTheEditedReadProfileAndAWriteThatSucceedsLoadsNothingElse) {
  const QVDRV_Profile_t stored = DistinctProfile(1, "10.0.0.1");
  ASSERT_TRUE(WriteProfileFile(folder_ / "Первый.qvp", stored));
  EmulatedComPort& controller = Controller();
  CQuorvelRSetupDlg& dlg = Start();
  const int storeIndex = dlg.Settings().GetProfileList()->FindByName("Первый");
  ASSERT_GE(storeIndex, 0);
  ASSERT_EQ(ComboItem(storeIndex + 1), "Первый");  // behind "---"
  const int lastProfile = dlg.Settings().LastProfile;
  const int currentIndex = dlg.CurrentProfileIndex();
  MarkModified();

  boxes_.Push(IDCANCEL);
  ChooseProfile(storeIndex + 1);
  ASSERT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_EQ(boxes_.Texts()[0], "Вы не сохранили изменения в профиле? Записать изменения в контроллер?");
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(ComboItem(0), "---");
  EXPECT_TRUE(WorkingIs(kRead));
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера *");
  EXPECT_EQ(dlg.ModifiedFlag(), 1);

  // Yes: the edited profile goes to the controller, which by now holds
  // something else; "---" is selected again and "Первый" is not loaded.
  controller.With([](emu::ControllerEmulator& e) { e.LoadProfile(DistinctProfile(9, "10.9.9.9")); });
  boxes_.Push(IDYES);
  ChooseProfile(storeIndex + 1);
  EXPECT_TRUE(SawBox("Профиль был успешно записан в контроллер."));
  controller.With([](emu::ControllerEmulator& e) { EXPECT_EQ(HeldWire(e), WireParts(kRead, 5, 104)); });
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(ComboItem(0), "---");
  EXPECT_EQ(ComboItem(storeIndex + 1), "Первый");
  EXPECT_TRUE(WorkingIs(kRead));
  EXPECT_FALSE(WorkingIs(stored));
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_EQ(dlg.ModifiedFlag(), 0);
  EXPECT_FALSE(Enabled(res::kDeleteProfileButton));
  EXPECT_EQ(dlg.Settings().LastProfile, lastProfile);
  EXPECT_EQ(dlg.CurrentProfileIndex(), currentIndex);
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

// The main dialog in server mode against a fake telematic server that offers
// one controller and answers every exchange for it with its own profile.
class MainDialogServer : public MainDialogEdges {
 protected:
  static constexpr int64_t kServerId = 77;

  void SetUp() override {
    MainDialogEdges::SetUp();
    fake::ServeStatus(server_, feed_);
    fake::ServeExchanges(server_, [this](const fake::WireMessage& m) { return Answer(m); });
    feed_->SetObjects({fake::Controller(kServerId)});
    WriteSettings(
        [&](CAppSettings& s) { s.QvSetupInfo = qv::QvSetupInfo(kServerModeRunning, server_.Port(), 0, "127.0.0.1"); });
  }

  // The answer block of a controller that answered the whole mask.
  fake::Reaction Answer(const fake::WireMessage& request) {
    auto device = std::make_unique<QVDRV_Device_t>();
    device->AnsweredMask = static_cast<uint32_t>(request.msgType);
    device->Profile = serverProfile_;
    std::vector<uint8_t> block(kServerAnswerSize, 0);
    std::memcpy(block.data(), device.get(), kAnswerRecordBytes);
    block[kAnswerModelOffset] = 5;
    fake::Reaction reaction = fake::Reaction::Reply(fake::AnswerTo(request, std::move(block)));
    reaction.delay = answerDelay_.load();
    return reaction;
  }

  size_t ServerExchanges() const {
    size_t n = 0;
    for (const auto& m : server_.Received()) n += fake::IsExchange(m);
    return n;
  }
  uint64_t ComFrames() { return static_cast<uint64_t>(port_->Stats().commandFrames); }

  void ChooseController(int index) {
    ComboSetCurSel(Hwnd(), res::kControllerCombo, index);
    SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kControllerCombo, CBN_SELCHANGE), 0);
  }

  // Waits for the server's list in the combo, then chooses its controller
  // and waits until its profile has been read through the server.
  void ChooseServerController() {
    ASSERT_TRUE(WaitFor([&] { return ComboGetCount(Hwnd(), res::kControllerCombo) == 2; }, 15000));
    ASSERT_EQ(ComboGetLBText(Hwnd(), res::kControllerCombo, 1), "IP: 0077");
    answerDelay_ = 500ms;
    ChooseController(1);
    ASSERT_TRUE(dialog_->Manager()->IsServerDeviceSelected());
    // The link view is off while the server-path exchange runs, on after it.
    EXPECT_TRUE(WaitFor([&] { return !dialog_->LinkFlag(); }));
    EXPECT_FALSE(WorkingIs(serverProfile_));
    ASSERT_TRUE(WaitFor([&] { return WorkingIs(serverProfile_) && dialog_->LinkFlag(); }));
    answerDelay_ = 0ms;
    EXPECT_EQ(dialog_->StatusBar().GetText(2), "IP: ОК");
  }

  const QVDRV_Profile_t serverProfile_ = DistinctProfile(7077, "10.7.7.7");
  std::atomic<std::chrono::milliseconds> answerDelay_{0ms};
  fake::FakeRelayServer server_;
  std::shared_ptr<fake::StatusFeed> feed_ = std::make_shared<fake::StatusFeed>();
};

TEST_F(MainDialogServer, ThePollLeavesAServerControllerAloneAndUsbReadsProfileAndHardwareAtOnce) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ChooseServerController();

  const size_t exchanges = ServerExchanges();
  const uint64_t frames = ComFrames();
  Sleep(2 * kPollPeriodMs + 300);  // more than two passes
  EXPECT_TRUE(dlg.PollRunning());
  EXPECT_EQ(ServerExchanges(), exchanges);
  EXPECT_EQ(ComFrames(), frames);
  EXPECT_TRUE(dlg.LinkFlag());
  // A right click on the link field leaves the port alone meanwhile.
  const RECT bar = GetWindowRect(dlg.StatusBar().GetSafeHwnd());
  RightClickStatusBar(bar.left + bar.Width() * 90 / 100);
  EXPECT_TRUE(dlg.Manager()->IsPortOpen());
  EXPECT_TRUE(dlg.PollRunning());

  // "USB": the serial-port controller's profile and hardware information,
  // asked in one frame.
  testing::internal::CaptureStdout();
  ChooseController(0);
  const bool read = WaitFor([&] { return WorkingIs(kRead); });
  const auto built = FramesIn(testing::internal::GetCapturedStdout());
  ASSERT_TRUE(read);
  EXPECT_FALSE(dlg.Manager()->IsServerDeviceSelected());
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_EQ(dlg.StatusBar().GetText(2), "COM1: ОК");
  const std::vector<std::string> both{"GetProfil1", "GetProfil2", "GetHwInfo"};
  EXPECT_EQ(std::count(built.begin(), built.end(), both), 1);
  EXPECT_EQ(ServerExchanges(), exchanges);
}

TEST_F(MainDialogServer, ThePreSalePreparationIsRefusedForAServerController) {
  const QVDRV_Profile_t presale = DistinctProfile(4444, "10.4.4.4");
  ASSERT_TRUE(WriteProfileFile(folder_ / "presale.qvp", presale));
  WriteSettings([&](CAppSettings& s) { s.PresaleProfilePath = folder_ / "presale.qvp"; });
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ChooseServerController();
  const size_t exchanges = ServerExchanges();
  const uint64_t frames = ComFrames();
  const size_t boxes = boxes_.Texts().size();

  EXPECT_EQ(dlg.PreSalePreparation(), 0);
  ASSERT_EQ(boxes_.Texts().size(), boxes + 1);
  EXPECT_EQ(boxes_.Texts().back(), "Предпродажная подготовка доступна только при подключении к COM-порту.");
  EXPECT_EQ(boxes_.Requests().back().type, MB_OK);
  EXPECT_EQ(ServerExchanges(), exchanges);
  EXPECT_EQ(ComFrames(), frames);
  EXPECT_TRUE(WorkingIs(serverProfile_));
  EXPECT_TRUE(dlg.PollRunning());
}

// Each poll's result brings the server's text up to date, so the text
// follows the server also when its timer does not come.
TEST_F(MainDialogServer, EachPollResultBringsTheServerStatusUpToDate) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  const std::string running = FormatStdString("Сервер KQS (127.0.0.1:%i) работает", int(server_.Port()));
  ASSERT_TRUE(WaitFor([&] { return Text(res::kServerText) == running; }));
  ASSERT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
  RunOnGuiThread([&] {
    KillTimer(Hwnd(), kServerStatusTimer);
    SetDlgItemText(Hwnd(), res::kServerText, "-");
  });
  const uint64_t frames = ComFrames();
  EXPECT_TRUE(WaitFor([&] { return Text(res::kServerText) == running; }));
  EXPECT_GT(ComFrames(), frames) << "set by a poll";
}

// The server's state word stays in sight: the status takes the room it
// needs, and short of room it gives way in the middle, whole in its tooltip.
TEST_F(MainDialogServer, TheServerStatusKeepsItsStateWordInSight) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  const std::string running = FormatStdString("Сервер KQS (127.0.0.1:%i) работает", int(server_.Port()));
  ASSERT_TRUE(WaitFor([&] { return Text(res::kServerText) == running; }));
  QWidget* window = dlg.GetWidget();
  auto* status = dynamic_cast<detail::ElidedStaticWidget*>(detail::WidgetOf(GetDlgItem(Hwnd(), res::kServerText)));
  ASSERT_NE(status, nullptr);
  const auto rightEdge = [&] { return status->mapTo(window, QPoint(status->width(), 0)).x(); };
  for (const int width : {window->width() + 300, window->width(), 1}) {
    SCOPED_TRACE(width);
    window->resize(width, window->height());
    UpdateWindowLayout(Hwnd());
    ServePendingMessages();
    EXPECT_LE(rightEdge(), window->width());
    const std::string shown = status->ShownText().toStdString();
    if (status->width() >= status->sizeHint().width()) {
      EXPECT_EQ(shown, running);
    } else {
      EXPECT_NE(shown.find("…"), std::string::npos) << shown;
      EXPECT_EQ(shown.substr(shown.size() - std::string("ает").size()), "ает") << shown;
    }
  }
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), status->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(status, &help);
  EXPECT_EQ(QToolTip::text().toStdString(), running);
  QToolTip::hideText();
}

TEST_F(MainDialogServer, TheCloseBoxWithoutChangesSaysGoodbyeToTheServerAndEnds) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return server_.ClientConnected(); }));
  EXPECT_TRUE(WaitFor([&] {
    return Text(res::kServerText) == FormatStdString("Сервер KQS (127.0.0.1:%i) работает", int(server_.Port()));
  }));
  dlg.GetWidget()->close();  // the close box
  EXPECT_TRUE(dlg.ExitStarted());
  EXPECT_TRUE(WaitFor([&] { return !dlg.GetWidget()->isVisible(); }));
  // The exit thread disconnects before its pause, and the pause before the end.
  const auto received = server_.Received();
  EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                          [](const fake::WireMessage& m) { return m.Is(32, "Type_Quary", 2); }));
  EXPECT_FALSE(dlg.PollRunning());
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
}  // namespace qv::test
