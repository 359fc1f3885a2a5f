// The service actions of the GSM diagnostics dialog against an emulated
// controller on a pseudo-terminal: every button's question, what reached the
// controller in the next good cycle, and what stays pending when it does not
// answer; the odometer dialog; direct access; statistics resets; deleting
// the reports of one server.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "diagnostics/odometer_dialog.h"
#include "diagnostics/tech_requests.h"
#include "engine/profile_defaults.h"
#include "gsm_diagnostics_fixture.h"
#include "link/serial_port.h"
#include "platform/dialog.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;
using emu::Bytes;

// Asked when a delete button is clicked, the same text for both servers. The deletion test
// therefore counts it across three clicks instead of once per server.
constexpr const char* kDeleteQuestion = "Вы уверены, что хотите удалить отчеты?";
constexpr const char* kRebootDone = "Будет произведена перезагрузка контроллера. Подождите.";
constexpr const char* kDirectAccessDone =
    "Навигационный приемник в прямом доступе. Программа конфигурирования будет закрыта.";
// The battery step picks between this question and the next one by the supply voltage the dialog
// shows: below 6 V, or with an empty field, the controller goes off at once and this text applies.
constexpr const char* kBatteryNoSupply =
    "Отключение резервного аккумулятора приведет к выключению контроллера. Включить контроллер можно будет только "
    "подав на него внешнее питание. Продолжить?";
constexpr const char* kBatteryWithSupply =
    "Присутствует внешнее питание контроллера. Контроллер выключится только после отключения внешнего питания. "
    "Включить контроллер можно будет только подав на него внешнее питание. Продолжить?";

// The steps the worker runs, reachable from a test.
class ProbeDlg : public CQV3TestDlg {
 public:
  using CQV3TestDlg::BatteryOff;
  using CQV3TestDlg::CQV3TestDlg;
  using CQV3TestDlg::DeleteReports;
};

// Shared ground for the action tests. A click goes in as a window message, the dialog's worker
// turns it into a controller command, and the helpers read back what the emulator recorded. The
// worker runs on its own, so tests wait on a condition or a few frames before judging what was or
// was not sent.
class GsmActions : public GsmDialogTest {
 protected:
  // SendMessage returns only after the dialog has handled the click, so pending flags can be read
  // on the next line. It also bypasses the button's enabled state: a click on a greyed button
  // still reaches the handler, which one test below depends on.
  void Click(int id) { SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  template <class T>
  T From(const std::function<T(emu::ControllerEmulator&)>& fn) {
    // The callback writes into this local by reference, so Emulator() must have run it before
    // returning. T has to be default constructible and assignable.
    T value{};
    Emulator([&](emu::ControllerEmulator& e) { value = fn(e); });
    return value;
  }
  std::vector<emu::TechRequest> Tech() {
    // Gives a fresh copy on each call. In a condition such as size() followed by back(), the two
    // calls look at separate copies, and the size check must come first because back() on an empty
    // vector is undefined.
    return From<std::vector<emu::TechRequest>>([](emu::ControllerEmulator& e) { return e.TechRequests(); });
  }
  std::vector<uint32_t> ClrStats() {
    return From<std::vector<uint32_t>>([](emu::ControllerEmulator& e) { return e.ClrStatWords(); });
  }
  std::vector<emu::AckRecord> Acks() {
    return From<std::vector<emu::AckRecord>>([](emu::ControllerEmulator& e) { return e.Acks(); });
  }
  // A GSM 5 with every action: the odometer needs firmware 211.
  void OpenOnFullController() {
    // The order matters: the emulated controller exists before the manager that talks to it, and
    // the dialog opens last. The final wait means a live status is on screen before a test clicks
    // its first button.
    Controller(DefaultKeyController(5, 211));
    Manager();
    Open();
    ASSERT_TRUE(WaitForStatus());
  }
};

// The odometer dialog takes what a hook types and ends with OK, or Esc.
struct OdometerTyping {
  // The tests wrap this object in a lambda that holds it by reference. A copy would leave the
  // test's own shown at 0 and would miss a later change of escape.
  std::string text;
  bool escape = false;
  int shown = 0;
  void operator()(CDialog& d) {
    // The hook may be called for other modal dialogs too. Leaving early keeps them untouched and
    // keeps shown a count of odometer dialogs only.
    if (d.Template().id != kOdometerDialog) return;
    ++shown;
    const HWND h = d.GetSafeHwnd();
    // The text is typed even when the dialog is then cancelled, so the Esc case proves that a
    // typed value is discarded, not just that an empty one is.
    SetDlgItemText(h, kOdometerEdit, text);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(escape ? IDCANCEL : IDOK, BN_CLICKED), 0);
  }
};

// Walks through the service buttons in one session. The records of the controller keep growing, so
// each row of the table expects its own command at the next index; adding, removing or moving a
// row shifts the sizes and indexes of the rows after it.
TEST_F(GsmActions, EveryButtonAsksItsQuestionAndItsCommandReachesTheController) {
  OdometerTyping typing{"12345"};
  ScopedModalHook hook([&](CDialog& d) { typing(d); });
  OpenOnFullController();
  Emulator([](emu::ControllerEmulator& e) {
    // Non-zero starting values make the resets visible: both must read 0 at the end, which would
    // prove nothing if they had started there.
    e.Stat().smsIn = 3;
    e.Stat().authErrors = 9;
  });
  using Check = std::function<bool()>;
  const Bytes zeros(5, 0);
  // One row per button. A row without a question may still lead to a box or dialog later, when the
  // worker runs the step; the battery, reboot and odometer ones are counted after the loop.
  struct Case {
    int button;
    const char* question;  // none: the button asks nothing
    Check reached;
  };
  // Baseline for the reboot and odometer rows, which expect one and two requests more than this.
  const size_t tech0 = Tech().size();
  // The three input resets differ in a single bit: 0x12AA, 0x22AA and 0x42AA carry bit 12, 13 and
  // 14 over the same low part 0x2AA. The statistics rows likewise expect a separate set of flags
  // per button.
  const Case cases[] = {
      {kResetIn1Button, "Вы уверены, что хотите сбросить счетчик IN1?",
       [&] { return Words() == std::vector<uint32_t>{0x12AA}; }},
      {kResetIn2Button, "Вы уверены, что хотите сбросить счетчик IN2?",
       [&] { return Words().size() == 2 && Words()[1] == 0x22AA; }},
      {kResetIn3Button, "Вы уверены, что хотите сбросить счетчик IN3?",
       [&] { return Words().size() == 3 && Words()[2] == 0x42AA; }},
      {kBatteryOffButton, nullptr, [&] { return port_->Stats().batteryOffs == 1; }},
      {kRebootButton, nullptr,
       [&] { return Tech().size() == tech0 + 1 && Tech().back().kind == 0x80 && Tech().back().args == zeros; }},
      {kSetOdometerButton, nullptr,
       [&] {
         // The odometer value travels as four bytes, highest first, followed by a zero byte: 12345
         // is 0x3039, hence 0, 0, 0x30, 0x39, 0.
         return Tech().size() == tech0 + 2 && Tech().back().kind == 0x90 &&
                Tech().back().args == Bytes({0, 0, 0x30, 0x39, 0});
       }},
      {kResetSmsInButton, "Вы уверены, что хотите сбросить количество входящих SMS?",
       [&] { return ClrStats() == std::vector<uint32_t>{0x05}; }},
      {kResetSmsOutButton, "Вы уверены, что хотите сбросить количество исходящих SMS?",
       [&] { return ClrStats().size() == 2 && ClrStats()[1] == 0x02; }},
      {kResetTrafficButton, "Вы уверены, что хотите сбросить информацию о траффике GPRS?",
       [&] { return ClrStats().size() == 3 && ClrStats()[2] == 0x60; }},
      {kResetAuthErrorsButton, "Вы уверены, что хотите сбросить информацию о количестве ошибок авторизации?",
       [&] { return ClrStats().size() == 4 && ClrStats()[3] == 0x200; }},
      {kResetRunTimeButton, "Вы уверены, что хотите сбросить время работы контроллера?",
       [&] { return ClrStats().size() == 5 && ClrStats()[4] == 0x80; }},
      {kResetPowerOnsButton, "Вы уверены, что хотите сбросить количество включений и сбросов?",
       [&] { return ClrStats().size() == 6 && ClrStats()[5] == 0x18; }},
      {kResetSimChangesButton, "Вы уверены, что хотите сбросить количество установок и удалений SIM-карты?",
       [&] { return ClrStats().size() == 7 && ClrStats()[6] == 0x100; }},
  };
  for (const Case& c : cases) {
    // Boxes shown by earlier rows stay in the list, so the check below starts from this index.
    const size_t boxes = boxes_.Requests().size();
    if (c.question) {
      boxes_.Push(IDNO);  // No first: nothing is asked of the worker
      Click(c.button);
      // Read straight after the click: a refused question must leave neither an action nor a
      // statistics flag for the worker to pick up.
      EXPECT_EQ(dialog_->PendingAction(), kNoAction) << c.button;
      EXPECT_EQ(dialog_->PendingClrStatFlags(), 0u) << c.button;
      boxes_.Push(IDYES);
    }
    // For a row with a question this is the second click, answered Yes; for the others it is the
    // only one.
    Click(c.button);
    EXPECT_TRUE(WaitFor(c.reached)) << c.button;
    if (c.question) {
      const std::vector<MessageBoxRequest> asked = boxes_.Requests();
      // Two boxes are expected, one for No and one for Yes. The assertion also guards the indexing
      // below, and more boxes are allowed because a step may show its own.
      ASSERT_GE(asked.size(), boxes + 2) << c.button;
      for (size_t i = boxes; i < boxes + 2; ++i) {
        EXPECT_EQ(asked[i].text, c.question);
        EXPECT_EQ(asked[i].type, MB_ICONQUESTION | MB_YESNO);
      }
    }
    // The command reaching the controller does not yet mean the dialog has seen the answer.
    // Without this wait the next click could replace an action that is still pending, since only
    // one is held at a time.
    EXPECT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction && dialog_->PendingClrStatFlags() == 0; }));
  }
  EXPECT_EQ(typing.shown, 1);
  EXPECT_EQ(BoxCount(kRebootDone), 1);
  // Which of the two battery questions appears depends on the supply voltage the emulator reports,
  // so only their sum is fixed.
  EXPECT_EQ(BoxCount(kBatteryWithSupply) + BoxCount(kBatteryNoSupply), 1);
  Emulator([](emu::ControllerEmulator& e) {
    EXPECT_EQ(e.Stat().smsIn, 0);
    EXPECT_EQ(e.Stat().authErrors, 0);
  });
  // Proves that the whole run had no unanswered exchange, so the single counts above are not
  // hiding a retry.
  EXPECT_EQ(BoxCount(kNoAnswerText), 0);
}

// Covers what happens to a step when the controller stays silent: battery-off and reboot remain
// pending and are tried again, while the odometer is sent once and forgotten.
TEST_F(GsmActions, UnansweredStepsStayPendingTheBatteryQuestionIsAskedAgainTheOdometerIsNot) {
  OdometerTyping typing{"7"};
  ScopedModalHook hook([&](CDialog& d) { typing(d); });
  OpenOnFullController();
  // A muted command is still recorded by the emulator; only its answer is withheld. That is why
  // Tech() and commandsSeen keep growing while the dialog regards the steps as unfinished.
  Emulator([](emu::ControllerEmulator& e) { e.Mute(kBatteryOffMask | kGetTechPrmMask); });

  Click(kBatteryOffButton);
  ASSERT_TRUE(WaitFor([&] { return port_->Stats().commandsSeen & kBatteryOffMask; }));
  // A second question shows that the retry runs the whole battery step again, including its box.
  // The longer limit leaves room for the unanswered exchange in between.
  ASSERT_TRUE(WaitFor([&] { return BoxCount(kBatteryWithSupply) + BoxCount(kBatteryNoSupply) >= 2; }, 15000));
  EXPECT_EQ(dialog_->PendingAction(), kActionBatteryOff);

  Click(kRebootButton);  // replaces the battery request
  // The second request is the retry of the first, so two are needed to prove that the reboot
  // stayed pending.
  ASSERT_TRUE(WaitFor([&] { return Tech().size() >= 2; }, 15000));
  for (const emu::TechRequest& r : Tech()) EXPECT_EQ(r.kind, 0x80);
  EXPECT_EQ(dialog_->PendingAction(), kActionReboot);
  // The reboot message belongs to an answered request; announcing it here would tell the user of a
  // restart the controller never confirmed.
  EXPECT_EQ(BoxCount(kRebootDone), 0);

  Click(kSetOdometerButton);
  ASSERT_TRUE(WaitFor([&] { return !Tech().empty() && Tech().back().kind == 0x90; }, 15000));
  // Gives the worker three further frames in which a wrongly kept odometer step would be sent
  // again, before the requests are counted.
  ASSERT_TRUE(WaitForFrames(3));
  size_t odometers = 0;
  for (const emu::TechRequest& r : Tech()) odometers += r.kind == 0x90;
  EXPECT_EQ(odometers, 1u);
  EXPECT_EQ(typing.shown, 1);
  // The odometer action is dropped although no answer came, so the user is not shown the entry
  // dialog again on each cycle.
  EXPECT_EQ(dialog_->PendingAction(), kNoAction);
  // The steps show no text of their own; the manager says the controller did not answer.
  EXPECT_GE(BoxCount(kNoAnswerText), 3);
  // Closes the dialog while the hook and the typing object it refers to still exist. Both are
  // locals of this test, whereas dialog_ belongs to the fixture and would outlive them.
  dialog_.reset();
}

// Checks the conversion on its own first, then the path from the typed text to the bytes on the
// wire, once cancelled and once confirmed.
TEST_F(GsmActions, TheOdometerSendsTheTypedValueAndEscSendsNothing) {
  EXPECT_EQ(OdometerValueOf("12345"), 12345);
  EXPECT_EQ(OdometerValueOf(""), 0);
  // Text without a leading number gives 0, the same as an empty field; it is not reported as an
  // error.
  EXPECT_EQ(OdometerValueOf("abc"), 0);
  // Negative input is kept in two's complement: -5 becomes 0xFFFFFFFB, which returns as the sent
  // bytes at the end of this test.
  EXPECT_EQ(uint32_t(OdometerValueOf("-5")), 0xFFFFFFFBu);
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1.
  EXPECT_EQ(uint32_t(OdometerValueOf("4294967297")), 1u);              // low 32 bits
  // The clamped value is 0x7FFFFFFFFFFFFFFF; its low 32 bits are all ones, which read as a signed
  // number give -1.
  EXPECT_EQ(OdometerValueOf("99999999999999999999999"), int32_t(-1));  // strtoll clamps, no overflow

  OdometerTyping typing{"-5", true};
  ScopedModalHook hook([&](CDialog& d) { typing(d); });
  OpenOnFullController();
  Click(kSetOdometerButton);
  ASSERT_TRUE(WaitFor([&] { return typing.shown == 1; }));
  // Showing the dialog is not the end of the step. The two frames give a mistaken request time to
  // arrive before the list is judged empty.
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_TRUE(Tech().empty());
  // The hook sees this change through its reference, so the next odometer dialog is confirmed with
  // the same text.
  typing.escape = false;
  Click(kSetOdometerButton);
  ASSERT_TRUE(WaitFor([&] { return !Tech().empty(); }));
  EXPECT_EQ(Tech()[0].kind, 0x90);
  EXPECT_EQ(Tech()[0].args, (Bytes{0xFF, 0xFF, 0xFF, 0xFB, 0}));
}

TEST_F(GsmActions, TheBatteryQuestionFollowsTheSupplyFieldAndNoDropsTheAction) {
  // The step is called directly on the test's thread, so its return value and its box can be
  // checked without waiting.
  ProbeDlg dialog(nullptr, false, 5, false);  // no manager: No sends nothing
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  // The rows sit on both sides of the 6 V limit: 5.99 takes the first question and 6.00 already
  // the second. The empty text stands for a field without a status and counts as no supply.
  const struct {
    const char* supply;
    const char* question;
  } cases[] = {{"", kBatteryNoSupply},
               {"5.99 В", kBatteryNoSupply},
               {"6.00 В", kBatteryWithSupply},
               {"12.06 В", kBatteryWithSupply}};
  for (const auto& c : cases) {
    SetDlgItemText(h, kSupplyText, c.supply);
    boxes_.Push(IDNO);
    // True means the step is finished. Answering No must end it this way, because false would keep
    // it pending and ask the question again.
    EXPECT_TRUE(dialog.BatteryOff()) << c.supply;
    ASSERT_FALSE(boxes_.Requests().empty());
    EXPECT_EQ(boxes_.Requests().back().text, c.question) << c.supply;
    EXPECT_EQ(boxes_.Requests().back().type, MB_ICONWARNING | MB_YESNO);
  }
}

// Direct access is the one action here that closes the dialog, so it runs modally and the checks
// follow once DoModal has returned.
TEST_F(GsmActions, DirectAccessEndsTheDialogAndAsksForTheExit) {
  Controller(DefaultKeyController(5, 211));
  Manager();
  ProbeDlg dialog(manager_.get(), false, 5, false);
  {
    // DoModal blocks this thread, so the wait for a status and the click have to happen inside the
    // hook.
    ScopedModalHook hook([&](CDialog& d) {
      const HWND h = d.GetSafeHwnd();
      ASSERT_TRUE(WaitFor([&] { return ShowsStatus(ControlReader(h)); }));
      EXPECT_TRUE(ControlReader(h).Enabled(kDirectAccessButton));
      SendMessage(h, WM_COMMAND, MAKEWPARAM(kDirectAccessButton, BN_CLICKED), 0);
    });
    // The hook sends neither OK nor Cancel; the result 1 comes from the dialog ending itself after
    // the step.
    EXPECT_EQ(dialog.DoModal(), 1);
  }
  EXPECT_EQ(dialog.exitRequested, 1);
  // With the worker stopped no further request can be added, which makes the exact count on the
  // next lines reliable.
  EXPECT_FALSE(dialog.WorkerRunning());
  ASSERT_EQ(Tech().size(), 1u);
  EXPECT_EQ(Tech()[0].kind, 0x20);
  EXPECT_EQ(Tech()[0].args, Bytes(5, 0));
  const std::vector<MessageBoxRequest> asked = boxes_.Requests();
  ASSERT_EQ(asked.size(), 2u);
  // Only two fragments of the long question are compared. Both span a line break, so they pin the
  // \r\n between the sentences along with the wording.
  EXPECT_NE(asked[0].text.find("коммутируется на конфигурационный порт контроллера.\r\nПри этом связь"),
            std::string::npos);
  EXPECT_NE(asked[0].text.find("перезгрузить контроллер.\r\nПродолжить?"), std::string::npos);
  EXPECT_EQ(asked[0].type, MB_ICONQUESTION | MB_YESNO);
  // The order is part of the check: the question comes first, the closing notice second.
  EXPECT_EQ(asked[1].text, kDirectAccessDone);
  EXPECT_EQ(asked[1].type, MB_OK);
}

// Statistics resets are collected as bits instead of replacing each other the way actions do. A
// second reset requested during a silent period joins the first.
TEST_F(GsmActions, StatisticsResetsAddUpUntilOneClrStatIsAnswered) {
  OpenOnFullController();
  Emulator([](emu::ControllerEmulator& e) {
    e.Stat().smsIn = 4;
    e.Stat().smsOut = 5;
    e.Mute(kClrStatMask);
  });
  Click(kResetSmsInButton);
  ASSERT_TRUE(WaitFor([&] { return !ClrStats().empty(); }));
  EXPECT_EQ(ClrStats()[0], 0x05u);
  Click(kResetSmsOutButton);  // during the unanswered exchanges
  // 0x05 for incoming and 0x02 for outgoing SMS combine to 0x07. The value is read right after the
  // click, before any answer could have cleared it.
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0x07u);
  Emulator([](emu::ControllerEmulator& e) { e.Mute(0); });
  // The flags are cleared by an answered command only, so this wait ends after the emulator has
  // been unmuted and the next attempt has succeeded.
  ASSERT_TRUE(WaitFor([&] { return dialog_->PendingClrStatFlags() == 0; }, 15000));
  EXPECT_EQ(ClrStats().back(), 0x07u);  // both bit sets in one command
  Emulator([](emu::ControllerEmulator& e) {
    EXPECT_EQ(e.Stat().smsIn, 0);
    EXPECT_EQ(e.Stat().smsOut, 0);
  });
}

// Each server has its own read position over one shared ring of reports. Deleting moves that
// position up to the write position by an acknowledgement; the other server's unread reports must
// survive.
TEST_F(GsmActions, DeletingReportsMovesOnlyThatServersReadPosition) {
  Controller();
  Emulator([](emu::ControllerEmulator& e) {
    // Five recorded points put the write position at 5, which both pointer texts then show as 0/5,
    // read before write.
    for (int i = 0; i < 5; ++i) e.RecordPoint({});
  });
  Manager();
  Open();
  ASSERT_TRUE(WaitForStatus());
  EXPECT_TRUE(WaitFor([&] { return read_.Text(kMainPointersText) == "0/5" && read_.Text(kAuxPointersText) == "0/5"; }));

  Click(kDeleteAuxButton);
  ASSERT_TRUE(WaitFor([&] { return Acks().size() == 1; }));
  // The acknowledgement carries the write position, so all five reports count as read at once.
  // Server 1 is the auxiliary one, server 0 the main one.
  EXPECT_EQ(Acks()[0].pointer, 5u);
  EXPECT_EQ(Acks()[0].server, 1);
  EXPECT_TRUE(WaitFor([&] { return read_.Text(kAuxPointersText) == "5/5"; }));
  EXPECT_EQ(read_.Text(kMainPointersText), "0/5");
  // Searching backwards from index 0 is a test for a prefix: five unread, whatever percentage
  // follows in the brackets.
  EXPECT_EQ(read_.Text(kMainUnreadText).rfind("5 (", 0), 0u);

  Click(kDeleteMainButton);
  ASSERT_TRUE(WaitFor([&] { return Acks().size() == 2; }));
  EXPECT_EQ(Acks()[1].server, 0);
  EXPECT_TRUE(WaitFor([&] { return read_.Text(kMainPointersText) == "5/5"; }));

  // The position does not change this time, 5 to 5, so only the third acknowledgement shows that
  // the command went out.
  Click(kDeleteMainButton);  // nothing unread: still sent
  ASSERT_TRUE(WaitFor([&] { return Acks().size() == 3; }));
  EXPECT_EQ(Acks()[2].pointer, 5u);
  EXPECT_EQ(BoxCount(kDeleteQuestion), 3);
  EXPECT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
}

// The engine sends direct access (0x20) everywhere but on variant 10, reboot
// (0x80) only on GSM 5 from firmware 103, the odometer (0x90) only on GSM 5
// from 211; elsewhere another request would go out. Those buttons stay off.
TEST(GsmActionAvailability, OnlyRequestsTheEngineSendsAsAskedAreOffered) {
  // These tests use no fixture, so they set up the application themselves before creating a
  // window.
  EnsureApplication();
  CQV3TestDlg dialog(nullptr, false, 5, false);
  ASSERT_TRUE(dialog.Create());
  ControlReader read(dialog.GetSafeHwnd());
  // The rows bracket each firmware limit from both sides: 112 and 113 for direct access on GSM 4,
  // 102 and 103 for reboot, 210 and 211 for the odometer. The last row shows that variant 10
  // overrides a sufficient firmware.
  const struct {
    uint8_t model;
    uint32_t fw;
    bool variant10;
    bool directAccess, reboot, odometer;
  } cases[] = {
      {3, 120, false, false, false, false},  // GSM 3: direct access is never offered there
      {4, 112, false, false, false, false}, {4, 113, false, true, false, false}, {5, 102, false, true, false, false},
      {5, 103, false, true, true, false},   {5, 210, false, true, true, false},  {5, 211, false, true, true, true},
      {5, 301, true, false, false, false},
  };
  for (const auto& c : cases) {
    auto device = std::make_unique<QVDRV_Device_t>();
    // Clearing comes first, since it would wipe the default profile set on the next line.
    std::memset(device.get(), 0, sizeof *device);
    SetDefaultProfile(device->Profile);
    // A record with no navigation flags counts as a missing controller, and its buttons would be
    // off for that reason instead of the model's.
    device->HwInfo.NavFlags = 0x01;
    device->HwInfo.FwVersion = c.fw;
    device->HwInfo.Variant10 = c.variant10;
    // Switches the buttons off between rows. GSM 3 leaves direct access as it finds it, so a state
    // carried over from another row could pass for its own.
    dialog.ShowNoConnection();
    dialog.ShowDevice(*device, c.model);
    EXPECT_EQ(read.Enabled(kDirectAccessButton), c.directAccess) << int(c.model) << " " << c.fw;
    EXPECT_EQ(read.Enabled(kRebootButton), c.reboot) << int(c.model) << " " << c.fw;
    EXPECT_EQ(read.Enabled(kSetOdometerButton), c.odometer) << int(c.model) << " " << c.fw;
    // Holds the dialog against the engine's own rule: the reboot button must be on exactly when
    // the engine would send kind 0x80.
    EXPECT_EQ(TechKindSent(c.model, device->HwInfo, 0x80), c.reboot);
  }
}

TEST(GsmOutputLabels, AClickOnAnOutputLabelTogglesItsBox) {
  EnsureApplication();
  CQV3TestDlg dialog(nullptr, false, 5, false);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  ControlReader read(h);
  const int labels[] = {kOut1Label, kOut2Label, kOut3Label};
  const int boxes[] = {kOut1Box, kOut2Box, kOut3Box};
  for (int i = 0; i < 3; ++i) {
    SendMessage(h, WM_COMMAND, MAKEWPARAM(labels[i], STN_CLICKED), 0);
    // The boxes keep their state from round to round, so after label i the boxes up to i are
    // checked: after the second click the first two are on and the third is still off.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(read.Checked(boxes[j]), j <= i) << i << " " << j;
  }
  // A second click on the same label clears the box, so the label toggles and does not merely set.
  SendMessage(h, WM_COMMAND, MAKEWPARAM(kOut2Label, STN_CLICKED), 0);
  EXPECT_FALSE(read.Checked(kOut2Box));
}

TEST_F(GsmActions, AStepTheModelCannotSendIsDroppedUnsent) {
  Controller();  // GSM 5, firmware 104: no odometer
  Manager();
  Open();
  ASSERT_TRUE(WaitForStatus());
  EXPECT_FALSE(read_.Enabled(kSetOdometerButton));
  // The button is greyed, but the message reaches the handler all the same. This exercises the
  // check made later, when the step is about to run.
  Click(kSetOdometerButton);
  // The action must be dropped: kept pending, it could never succeed on this model and would be
  // tried for as long as the dialog is open.
  ASSERT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_TRUE(Tech().empty());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GsmActions, DeletingOnAClosedPortStaysPending) {
  Controller();
  Manager();
  ProbeDlg dialog(manager_.get(), false, 5, false);  // no window, no worker
  manager_->ClosePort();
  // False keeps the deletion pending for a later cycle, in contrast to the battery step, which
  // returns true after No.
  EXPECT_FALSE(dialog.DeleteReports(0));
  EXPECT_TRUE(Acks().empty());
}

}  // namespace
}  // namespace qv::test
