// The calibration dialog against an emulated controller on a pseudo-terminal:
// the sensor list by model, the tables chosen by the sensor, points added and
// removed, the live reading with its level bar, a lost sensor, an unplugged
// controller and a close while the worker waits for an answer.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "common/format_std_string.h"
#include "emulated_tool_fixture.h"
#include "engine/profile_flags.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/list.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/wait.h"
#include "platform/window_registry.h"
#include "resources/calibration_dialogs.h"
#include "tools/calibration_dialog.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// These controls are enabled and disabled as one with the controller; the unplugging and no-answer
// tests walk the whole list, so a control added to that part belongs here too.
constexpr int kControllerControls[] = {res::kSensorGroup,       res::kSensorList,      res::kMaxLabel,
                                       res::kMinLabel,          res::kLiveReading,     res::kControllerGroup,
                                       res::kControllerIdLabel, res::kControllerIdEdit};

// State-word bits 19, 18, 17 clear: level sensors 1, 2, 3 answer.
uint32_t SensorsAbsent(bool s1, bool s2, bool s3) {
  // A set bit means the sensor is missing. SensorsAbsent(false, false, true) gives 1 << 17:
  // sensors 1 and 2 answer, sensor 3 does not.
  return (s1 ? 1u << 19 : 0) | (s2 ? 1u << 18 : 0) | (s3 ? 1u << 17 : 0);
}

// The flags are first filled from the held profile and then written back, so that only the three
// fuel bits change and the other flags keep their values.
void SetFuelSensors(emu::ControllerEmulator& e, bool an1, bool an2, bool an3) {
  e.ChangeProfile([&](QVDRV_Profile_t& held) {
    QVDRV_Flags_t flags{};
    ProfileToFlags(flags, held);
    flags.Lls1 = an1;
    flags.Lls2 = an2;
    flags.Lls3 = an3;
    FlagsToProfile(flags, held);
  });
}

class Calibration : public EmulatedControllerToolTest {
 protected:
  // The dialog was built on the manager's raw pointer, so it goes before the base class takes down
  // what it holds.
  void TearDown() override {
    dialog_.reset();
    EmulatedControllerToolTest::TearDown();
  }

  // EXPECT, not ASSERT, because a fatal assertion needs a function returning void. A failed plug
  // is recorded and the test runs on.
  EmulatedComPort& Controller(uint8_t devType, uint32_t fw = 104, uint32_t id = 1234) {
    EXPECT_TRUE(Plug(DefaultKeyController(devType, fw, id)));
    return *port_;
  }

  // Opens the dialog (modeless) and waits for the worker's first cycle.
  void Open() {
    // Has to come before the dialog is built, which takes the pointer out of manager_.
    Connect();
    dialog_ = std::make_unique<CTarirovkaDlg>(manager_.get(), folder_.Path(), HWND{});
    ASSERT_TRUE(dialog_->Create());
    // The result is dropped on purpose: with a silent controller the edit stays disabled, and Open
    // then just waits out the 3 seconds and returns.
    WaitUntil([&] { return Enabled(res::kControllerIdEdit); }, 3000);
    Sleep(50);
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(Hwnd(), id)); }
  HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  std::string Text(int id) const { return GetDlgItemText(Hwnd(), id); }
  std::vector<std::string> Sensors() const {
    std::vector<std::string> items;
    for (int i = 0; i < ComboGetCount(Hwnd(), res::kSensorList); ++i)
      items.push_back(ComboGetLBText(Hwnd(), res::kSensorList, i));
    return items;
  }
  void ChooseSensor(int index) {
    ComboSetCurSel(Hwnd(), res::kSensorList, index);
    // Setting the selection from code sends no notification, so the one a user's choice would
    // cause is sent by hand. Without it the dialog would not react to the new sensor.
    SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kSensorList, CBN_SELCHANGE), 0);
  }
  void Click(int id) { SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Runs the next modal dialog (184 or 185) with drive, then presses its OK.
  void AnswerNextDialog(std::function<void(HWND)> drive) {
    // Drops the old hook before the new one is built. A plain assignment would build the new one
    // first and destroy the old one after it.
    hook_.reset();
    // drive is captured by value because the hook outlives this call; it stays in place until the
    // next AnswerNextDialog or the end of the fixture.
    hook_ = std::make_unique<ScopedModalHook>([drive](CDialog& d) {
      drive(d.GetSafeHwnd());
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
  }
  void AddPoint(int reading, const std::string& litres) {
    AnswerNextDialog([=](HWND d) {
      SetDlgItemText(d, res::kPointReadingEdit, std::to_string(reading));
      SetDlgItemText(d, res::kPointLitresEdit, litres);
    });
    // The modal dialog runs inside this call, so its answer has to be set up beforehand.
    Click(res::kNewPointButton);
  }
  // channel is the row in the channel list: 0 to 2 are AN1 to AN3, 3 to 5 are LLS №1 to №3.
  void AddTable(int channel, const std::string& id) {
    AnswerNextDialog([=](HWND d) {
      ComboSetCurSel(d, res::kNewTableChannelList, channel);
      SetDlgItemText(d, res::kNewTableIdEdit, id);
    });
    Click(res::kNewTableButton);
  }
  bool CloseWithin(int ms) {
    // The clock starts before the message is sent, so time spent blocked in the dialog's own
    // handler counts as well. The 5 second wait is only an upper bound; ms is what decides.
    const auto start = std::chrono::steady_clock::now();
    SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const bool hidden = WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, 5000);
    return hidden && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms);
  }

  std::unique_ptr<CTarirovkaDlg> dialog_;
  std::unique_ptr<ScopedModalHook> hook_;
};

TEST(CalibrationTexts, ChannelsSensorsAndTheBar) {
  EXPECT_EQ(ChannelName(0), "AN1");
  EXPECT_EQ(ChannelName(2), "AN3");
  EXPECT_EQ(ChannelName(3), "LLS №1");
  EXPECT_EQ(ChannelName(5), "LLS №3");
  EXPECT_EQ(SensorNumberOfText("AN2"), 1);
  EXPECT_EQ(SensorNumberOfText("LLS №2"), 1);
  // A text that names no sensor gives -1 as a sensor number but 0 as a channel, so a channel of 0
  // alone does not prove that AN1 was chosen.
  EXPECT_EQ(SensorNumberOfText(""), -1);
  EXPECT_EQ(SensorNumberOfText("LLS №4"), -1);
  EXPECT_EQ(ChannelOfSensorText("LLS №3"), 5);
  EXPECT_EQ(ChannelOfSensorText("AN2"), 1);
  EXPECT_EQ(ChannelOfSensorText(""), 0);
  EXPECT_EQ(LevelBarHeight(0), 0);
  // In proportion to a full bar of 91 at 1023: 511 * 91 / 1023 is 45.45, shown as 45.
  EXPECT_EQ(LevelBarHeight(511), 45);
  EXPECT_EQ(LevelBarHeight(1023), 91);
}

// The columns come from each list's own width as the window lays it out: the
// table list one column 20 pixels narrower than the list, each value list two
// of half its width less 10, the headings whole.
TEST_F(Calibration, EachListsColumnsTakeItsOwnWidth) {
  // Built by hand with no controller plugged in, since only the layout matters here.
  manager_ = std::make_unique<QVDRVManager>(folder_.Path(), mainWindow_.GetSafeHwnd());
  dialog_ = std::make_unique<CTarirovkaDlg>(manager_.get(), folder_.Path(), HWND{});
  ASSERT_TRUE(dialog_->Create());
  const auto header = [&](int id) {
    return dynamic_cast<QTableView*>(detail::WidgetOf(GetDlgItem(Hwnd(), id)))->horizontalHeader();
  };
  const auto width = [&](int id) { return GetClientRect(GetDlgItem(Hwnd(), id)).right; };
  EXPECT_EQ(header(res::kTableList)->sectionSize(0), width(res::kTableList) - 20);
  for (int id : {res::kPointList, res::kSlotList}) {
    for (int column : {0, 1}) {
      // A list 200 wide gets two columns of 90, which leaves 20 free.
      EXPECT_EQ(header(id)->sectionSize(column), width(id) / 2 - 10) << id << " column " << column;
      EXPECT_GE(header(id)->sectionSize(column), header(id)->sectionSizeHint(column)) << id << " column " << column;
    }
  }
  // The two lists differ in width, so columns sized from one of them could not pass for both.
  EXPECT_GT(width(res::kSlotList), width(res::kPointList));
}

TEST_F(Calibration, TheSensorListFollowsTheModelAndTheFuelBits) {
  // For types 5 and 3 the fuel bits add AN entries ahead of all three LLS ones. For type 0 they
  // pick the LLS entries themselves: bits 2 and 3 give LLS №2 and №3. Types 6 and 7 list nothing
  // even with every bit set.
  const struct {
    uint8_t type;
    bool an1, an2, an3;
    std::vector<std::string> sensors;
  } cases[] = {
      {5, false, false, false, {"LLS №1", "LLS №2", "LLS №3"}},
      {5, true, false, true, {"AN1", "AN3", "LLS №1", "LLS №2", "LLS №3"}},
      {3, false, true, false, {"AN2", "LLS №1", "LLS №2", "LLS №3"}},
      {0, false, false, false, {}},
      {0, false, true, true, {"LLS №2", "LLS №3"}},
      {6, true, true, true, {}},
      {7, true, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    Controller(c.type, c.type == 0 ? 207 : 104, 77).With([&](emu::ControllerEmulator& e) {
      SetFuelSensors(e, c.an1, c.an2, c.an3);
      e.Hw().stateWord = SensorsAbsent(true, true, true);
    });
    // The message texts pile up over the loop, so each case compares with the count from before it
    // opened.
    const size_t boxesBefore = boxes_.Texts().size();
    Open();
    EXPECT_EQ(Sensors(), c.sensors);
    EXPECT_EQ(Text(res::kControllerIdEdit), "77");
    EXPECT_EQ(Text(res::kLiveReading), "N=???");
    EXPECT_TRUE(Enabled(res::kControllerGroup));
    if (c.sensors.empty()) {
      EXPECT_EQ(boxes_.Texts().size(), boxesBefore);
    }
    EXPECT_TRUE(CloseWithin(1000));
    // Dialog first, then the manager it points to; the next case builds both afresh.
    dialog_.reset();
    manager_.reset();
  }
}

// A calibration file that is there but cannot be read is named when the
// dialog opens; a new table then stays in the dialog, and the file as it was.
TEST_F(Calibration, AFileThatCannotBeReadIsNamedAtOpeningAndNeverReplaced) {
  const std::string path = folder_ / "Calibrate.ini";
  // The length of 29 takes in the zero byte at the end, which a string made from the bare literal
  // would lose. That byte is what makes the file count as binary.
  WriteAll(path, std::string("[DLMobj=0042-1]\r\n0100=10.0\r\n\0", 29));
  Controller(5, 104, 42).With([](emu::ControllerEmulator& e) { SetFuelSensors(e, true, true, true); });
  Open();
  ASSERT_FALSE(boxes_.Texts().empty());
  EXPECT_EQ(boxes_.Texts().front(), FormatStdString(kCalibrationNotReadFormat, path.c_str(), "binary data, not text"));
  EXPECT_EQ(dialog_->Store().Count(), 0);
  AddTable(1, "0042");
  EXPECT_EQ(dialog_->Store().Count(), 1);
  EXPECT_EQ(ListGetItemCount(Hwnd(), res::kTableList), 1);
  EXPECT_EQ(boxes_.Texts().back(), FormatStdString(kCalibrationNotSavedFormat, path.c_str()));
  EXPECT_EQ(ReadAll(path), std::string("[DLMobj=0042-1]\r\n0100=10.0\r\n\0", 29));
}

TEST_F(Calibration, TheSensorChoosesTheConnectedControllersTable) {
  Controller(5, 104, 42).With([](emu::ControllerEmulator& e) { SetFuelSensors(e, true, true, true); });
  Open();
  AddTable(1, "0042");  // AN2
  AddTable(4, "0042");  // LLS №2
  AddTable(1, "0099");  // another controller
  ASSERT_EQ(dialog_->Store().Count(), 3);
  ChooseSensor(0);  // AN1: no table
  ChooseSensor(1);  // AN2: channel 1 of controller 42
  EXPECT_EQ(ListGetSelectedItem(Hwnd(), res::kTableList), 0);
  ChooseSensor(0);
  // With all three fuel bits set, index 4 is LLS №2. Its sensor number is 1, as for AN2, and the
  // first table of controller 42 with that number is row 0, not the LLS table in row 1.
  ChooseSensor(4);  // LLS №2: the same sensor number, the same table
  EXPECT_EQ(ListGetSelectedItem(Hwnd(), res::kTableList), 0);
  // Set without the notification, to show that picking a table row afterwards leaves the sensor
  // list alone.
  ComboSetCurSel(Hwnd(), res::kSensorList, 2);      // AN3, not handled yet
  ListSetSelectedItem(Hwnd(), res::kTableList, 2);  // controller 99's table
  EXPECT_EQ(Text(res::kSensorList), "AN3");
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kTableList, 2, 0), "0099 (AN2)");
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kTableList, 1, 0), "0042 (LLS №2)");
  // The controller and channel together must be unique: channel 1 was accepted for 0099, but a
  // second one for 0042 is refused.
  AddTable(1, "0042");
  EXPECT_EQ(boxes_.Texts().back(), kDuplicateTableText);
  EXPECT_EQ(dialog_->Store().Count(), 3);
}

TEST_F(Calibration, PointsAreAddedAndDeletedAndOutOfRangeReadingsChangeNothing) {
  Controller(5);
  Open();
  AddTable(3, "1234");
  AddPoint(100, "10.0");
  AddPoint(200, "30");
  // Readings run from 0 to 1023, so 1024 and -1 fall just outside at either end; "nan" fails on
  // the litres instead.
  AddPoint(1024, "5");
  AddPoint(-1, "5");
  AddPoint(300, "nan");
  EXPECT_EQ(ListGetItemCount(Hwnd(), res::kPointList), 2);
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kPointList, 1, 0), "200");
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kPointList, 1, 1), "30.00");
  EXPECT_EQ(ListGetItemCount(Hwnd(), res::kSlotList), 1024);
  // The points 100 = 10 and 200 = 30 give 0.2 litres a step: slot 150 holds 10 + 50 * 0.2 = 20,
  // and slot 0, carried on below the first point, 10 - 100 * 0.2 = -10.
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kSlotList, 150, 1), "20.00");
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kSlotList, 0, 1), "-10.00");
  EXPECT_EQ(ListGetSelectedItem(Hwnd(), res::kSlotList), 200);
  // The file pads readings to four digits and keeps one decimal, while the list shows two: 30 is
  // 30.0 here and 30.00 there.
  EXPECT_EQ(ReadAll(folder_ / kCalibrationFileName), "[DLMobj=1234-3]\r\n0100=10.0\r\n0200=30.0\r\n");

  // The answer to the delete question is queued before the click that raises it.
  boxes_.Push(IDYES);
  ListSetSelectedItem(Hwnd(), res::kPointList, 1);
  Click(res::kDeletePointButton);
  EXPECT_EQ(ListGetItemCount(Hwnd(), res::kPointList), 1);
  EXPECT_EQ(ListGetSelectedItem(Hwnd(), res::kPointList), 0);  // the new last row
  EXPECT_EQ(ListGetSelectedItem(Hwnd(), res::kSlotList), 100);
  // One point gives no slope, and the slot then shows its own number.
  EXPECT_EQ(ListGetItemText(Hwnd(), res::kSlotList, 150, 1), "150.00");
}

TEST_F(Calibration, TheLiveReadingShowsTheChosenLevelSensor) {
  EmulatedComPort& controller = Controller(5);
  controller.With([](emu::ControllerEmulator& e) {
    e.Hw().stateWord = SensorsAbsent(false, false, true);
    e.Hw().words = {511, 1023, 7};
  });
  Open();
  ASSERT_EQ(Sensors().front(), "LLS №1");
  EXPECT_TRUE(WaitUntil([&] { return Text(res::kLiveReading) == "N=511"; }, 3000)) << Text(res::kLiveReading);
  EXPECT_EQ(dialog_->CurrentReading(), 511);
  ChooseSensor(1);
  EXPECT_TRUE(WaitUntil([&] { return Text(res::kLiveReading) == "N=1023"; }, 3000));
  EXPECT_TRUE(boxes_.Texts().empty());

  // The sensor goes: one message, then "N=???".
  controller.With([](emu::ControllerEmulator& e) { e.Hw().stateWord = SensorsAbsent(false, true, true); });
  EXPECT_TRUE(WaitUntil([&] { return Text(res::kLiveReading) == "N=???"; }, 3000));
  // Leaves time for several more worker cycles; the comparison with a one-element vector then
  // fails if the message came again.
  Sleep(1200);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kSensorLostText});
  EXPECT_EQ(dialog_->CurrentReading(), 0);
}

TEST_F(Calibration, UnpluggingDisablesTheControllerPartAndPluggingBringsItBack) {
  EmulatedComPort& controller = Controller(5, 104, 555);
  Open();
  EXPECT_EQ(Text(res::kControllerIdEdit), "555");
  controller.Unplug();
  EXPECT_TRUE(WaitUntil([&] { return !Enabled(res::kControllerIdEdit); }, 5000));
  for (int id : kControllerControls) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Text(res::kControllerIdEdit), "");
  ASSERT_TRUE(controller.Plug());
  // Waits for the text as well as the enabled state, so that the checks below do not run between
  // the two.
  EXPECT_TRUE(
      WaitUntil([&] { return Enabled(res::kControllerIdEdit) && !Text(res::kControllerIdEdit).empty(); }, 8000));
  for (int id : kControllerControls) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(Text(res::kControllerIdEdit), "555");
}

TEST_F(Calibration, WithoutAnAnswerItOpensDisabledAndClosesPromptly) {
  emu::EmulatorConfig silent = DefaultKeyController(5);
  // The port is there and opens, but requests get no answer.
  silent.faults.silence = true;
  ASSERT_TRUE(Plug(silent));
  Open();
  for (int id : kControllerControls) EXPECT_FALSE(Enabled(id)) << id;
  Sleep(300);  // the worker is inside the next exchange
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_TRUE(CloseWithin(1000));
}

}  // namespace
}  // namespace qv::test
