// The WiFi diagnostics dialog (213): the GSM dialog over the WiFi id set. The
// display driven directly with a controller state (the WiFi status, the
// networks table, the four statistics, the single-cell battery, the cells
// that reuse GSM ids), the MAC copy, and the whole dialog on an emulated
// WiFi controller.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/wifi_diagnostics_dialog.h"
#include "emulator/wifi_state.h"
#include "engine/profile_defaults.h"
#include "gsm_diagnostics_fixture.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/tab.h"
#include "platform/user_messages.h"
#include "resources/diagnostics_dialogs.h"
#include "resources/main_resources.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;

// The 24 cells of the networks table, row by row.
std::vector<int> Cells() {
  // Within a row the order is name, level, MAC. The padlocks stay out of this list: they are icons
  // under kNetworkLocks, and unlike these cells they are hidden and shown with the data.
  std::vector<int> cells;
  for (int row = 0; row < 8; ++row) {
    cells.insert(cells.end(), {kNetworkNames[row], kNetworkLevels[row], kNetworkMacs[row]});
  }
  return cells;
}

// Searches depth first, each control before its children, and returns the first match in template
// order, or null when the id is nowhere. The pointer leads into the vector passed in, so it is
// good only as long as that template lives.
const platform::ControlTemplate* FindControl(const std::vector<platform::ControlTemplate>& controls, int id) {
  for (const platform::ControlTemplate& c : controls) {
    if (c.id == id) return &c;
    if (const platform::ControlTemplate* found = FindControl(c.children, id)) return found;
  }
  return nullptr;
}

// Compares whole texts, not parts of them, and descends into the children of group controls. A
// label that differs by one blank or colon therefore counts as absent, which matters for the
// checks that expect false.
bool HasText(const std::vector<platform::ControlTemplate>& controls, const std::string& text) {
  for (const platform::ControlTemplate& c : controls) {
    if (c.text == text || HasText(c.children, text)) return true;
  }
  return false;
}

// Reads the template data alone and opens no window, so it needs neither the application nor the
// fixture below. What creation changes, such as the padlocks' state, is checked in the WifiDisplay
// tests.
TEST(WifiTemplate, TheWifiGroupsReplaceTheGsmTerminalAndTheStatisticsKeepFourRows) {
  const platform::DialogTemplate& t = resources::WifiDiagnosticsDialog();
  EXPECT_EQ(t.id, 213);
  EXPECT_EQ(t.caption, "Диагностика");
  for (int id : {kWifiModuleText, kWifiMacText, kWifiRegText, kWifiSignalText, kWifiTcpText}) {
    const platform::ControlTemplate* c = FindControl(t.controls, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->text, "ошибка") << id;
  }
  // ASSERT rather than EXPECT, because the next lines dereference the pointer.
  const platform::ControlTemplate* copy = FindControl(t.controls, kCopyMacButton);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, platform::ControlKind::Button);
  EXPECT_EQ(copy->text, "Копировать");
  // The cells are plain statics, whatever the ids are in dialog 192.
  for (int id : Cells()) {
    const platform::ControlTemplate* c = FindControl(t.controls, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->kind, platform::ControlKind::Static) << id;
  }
  for (int lock : kNetworkLocks) {
    const platform::ControlTemplate* c = FindControl(t.controls, lock);
    ASSERT_NE(c, nullptr) << lock;
    EXPECT_EQ(c->kind, platform::ControlKind::Icon);
    EXPECT_EQ(c->icon, resources::kIconLock);
    // The template marks the padlocks Disabled, while the opened dialog is expected to have them
    // enabled and hidden; OpensWithSixLongTabsAndThePadlocksHiddenButNotGreyed checks that other
    // half.
    EXPECT_TRUE(c->flags & platform::style::Disabled);
  }
  for (const char* text : {"Статус WiFi", "Доступные сети", "Название", "Уровень, dBm", "MAC адрес",
                           "Модуль:", "Регистрация WiFi:", "TCP/IP:", "Вход./исход. GPRS трафик, Kb:"}) {
    EXPECT_TRUE(HasText(t.controls, text)) << text;
  }
  // No odometer, no GSM/GPRS terminal, no SIM and SMS statistics.
  EXPECT_EQ(FindControl(t.controls, kOdometerText), nullptr);
  // These texts belong to the GSM terminal and statistics groups. HasText looks through nested
  // controls too, so a leftover inside a group box would also be found.
  for (const char* text : {"Статус GSM/GPRS терминала",
                           "Исходящиx SMS:", "Установок и удалений SIM карты:", "Перезагрузка", "Установить"}) {
    EXPECT_FALSE(HasText(t.controls, text)) << text;
  }
  for (int id : {kRunTimeText, kPowerOnsText, kGprsTrafficText, kAuthErrorsText, kResetRunTimeButton,
                 kResetPowerOnsButton, kResetTrafficButton, kResetAuthErrorsButton, kCapacityText, kBootVersionText,
                 kClockText, kRefreshButton, kDirectAccessButton, kBatteryOffButton}) {
    EXPECT_NE(FindControl(t.controls, id), nullptr) << id;
  }
}

// A WiFi controller that answered with its navigation block.
std::unique_ptr<QVDRV_Device_t> WifiDevice() {
  // The clearing has to come before SetDefaultProfile, since it would otherwise wipe the profile
  // again. Everything a test does not set stays zero, including the last byte of each text field,
  // which the copies below rely on as terminator.
  auto device = std::make_unique<QVDRV_Device_t>();
  std::memset(device.get(), 0, sizeof *device);
  SetDefaultProfile(device->Profile);
  device->HwInfo.NavFlags = 0x01;
  return device;
}

// Puts one network into the given row without touching WifiCount, so a caller can fill rows that
// are not listed. The row number is the fifth MAC byte: row 3 with macLast 0x5E gives A0 0B C1 0D
// 03 5E. The tests expect a padlock where the channel field is 6 and none where it is 0.
void SetNetwork(QVDRV_HwInfo_t& hw, int row, const char* name, uint8_t level, uint8_t macLast, bool secured) {
  // Copies at most 31 bytes and leaves the rest of the field to the zeros from WifiDevice, so a
  // longer name still ends properly.
  std::strncpy(hw.WifiSsids[row], name, 31);
  hw.WifiLevels[row] = level;
  const uint8_t mac[6] = {0xA0, 0x0B, 0xC1, 0x0D, uint8_t(row), macLast};
  std::memcpy(hw.WifiBssids[row], mac, 6);
  hw.WifiChannels[row] = secured ? 6 : 0;
}

// A dialog without a manager: the tests hand a filled device structure straight to ShowDevice as
// controller type 6 and read the controls back. No exchange runs, so each result depends on the
// structure and on what the same dialog showed before.
class WifiDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    dialog_ = std::make_unique<CQVWifiTestDlg>(nullptr, false, 5, false);
    // The window must exist before the reader is given its handle, and a failed creation ends the
    // set-up here instead of in later reads.
    ASSERT_TRUE(dialog_->Create());
    read_.SetDialog(dialog_->GetSafeHwnd());
  }
  void Show(const QVDRV_Device_t& device) { dialog_->ShowDevice(device, 6); }
  // SendMessage returns after the dialog has handled the click, so a test can check the effect on
  // its next line without waiting.
  void Click(int id) { SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  std::unique_ptr<CQVWifiTestDlg> dialog_;
  ControlReader read_;
};

TEST_F(WifiDisplay, OpensWithSixLongTabsAndThePadlocksHiddenButNotGreyed) {
  const HWND h = dialog_->GetSafeHwnd();
  EXPECT_EQ(dialog_->Template().id, 213);
  const char* tabs[] = {"CAN", "Считыватель RFID", "Датчики температуры", "iButton", "Камера", "RS485"};
  // Asserted, because the loop below reads the texts by index.
  ASSERT_EQ(TabGetItemCount(h, kPeripheralTabs), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TabGetItemText(h, kPeripheralTabs, i), tabs[i]);
  // The pages count from 0 to 5 for the six tabs, so index 6 is the first one past the end.
  EXPECT_EQ(dialog_->Page(6), nullptr);
  EXPECT_EQ(read_.Title(), kNoConnectionTitle);
  for (int lock : kNetworkLocks) {
    EXPECT_FALSE(read_.Shown(lock)) << lock;
    EXPECT_TRUE(read_.Enabled(lock)) << lock;
  }
  EXPECT_FALSE(read_.Shown(kRefreshButton));  // no server device
  EXPECT_TRUE(read_.Enabled(kCopyMacButton));
}

// One dialog goes through all the cases, so a row also has to lose or replace what the case before
// left in it. Names, levels and MACs are filled for eight rows in each case, and the count alone
// decides which of them may appear.
TEST_F(WifiDisplay, TheNetworksTableFillsTheListedRowsAndShowsThePadlocksOfProtectedOnes) {
  struct Case {
    const char* name;
    uint8_t count;
    std::vector<bool> secured;  // per listed row
  };
  // The counts cover no network, a partly filled table and more networks than the table has rows.
  // In the last case the first and the eighth row are protected, the two ends of the table.
  const Case cases[] = {
      {"none", 0, {}},
      {"three, the second protected", 3, {false, true, false}},
      {"twelve", 12, {true, false, false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = WifiDevice();
    device->HwInfo.WifiCount = c.count;
    for (int row = 0; row < 8; ++row) {
      // The list of protected rows is as long as the listed rows, so the size is checked before
      // the index: in the second case rows 3 to 7 lie past its end and count as open.
      const bool secured = size_t(row) < c.secured.size() && c.secured[size_t(row)];
      SetNetwork(device->HwInfo, row, ("net" + std::to_string(row)).c_str(), uint8_t(60 + row), 0x5E, secured);
    }
    Show(*device);
    // A count of 12 fills the 8 rows there are; the other four networks have no place in the
    // table.
    const int filled = std::min<int>(c.count, 8);
    for (int row = 0; row < 8; ++row) {
      SCOPED_TRACE(row);
      const bool listed = row < filled;
      EXPECT_EQ(read_.Text(kNetworkNames[row]), listed ? "net" + std::to_string(row) : "");
      // The level is stored without its sign and shown with a minus: row 3 holds 63 and reads
      // "-63". Its MAC reads "A00BC10D035E", two hex digits a byte with no separators.
      EXPECT_EQ(read_.Text(kNetworkLevels[row]), listed ? "-" + std::to_string(60 + row) : "");
      EXPECT_EQ(read_.Text(kNetworkMacs[row]), listed ? "A00BC10D0" + std::to_string(row) + "5E" : "");
      const bool secured = listed && size_t(row) < c.secured.size() && c.secured[size_t(row)];
      EXPECT_EQ(read_.Shown(kNetworkLocks[row]), secured);
    }
  }
  // Without a connection every row empties and every padlock goes.
  dialog_->ShowNoConnection();
  // The last case left all eight rows filled and two padlocks visible, so this shows a real
  // clearing and not rows that were empty anyway.
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(read_.Text(kNetworkNames[row]), "");
    EXPECT_EQ(read_.Text(kNetworkMacs[row]), "");
    EXPECT_FALSE(read_.Shown(kNetworkLocks[row]));
  }
}

TEST_F(WifiDisplay, NetworkNamesAreWindows1251AndAtMost31Bytes) {
  auto device = WifiDevice();
  device->HwInfo.WifiCount = 2;
  const char cp1251[] = "\xD1\xE5\xF2\xFC 5";  // "Сеть 5"
  // sizeof includes the closing zero, so the name ends inside the field. The four high bytes are
  // Cyrillic letters in Windows-1251, and the control is expected to give them back as UTF-8.
  std::memcpy(device->HwInfo.WifiSsids[0], cp1251, sizeof cp1251);
  // With all 32 bytes taken, reading up to a zero would run on into the next field. The expected
  // 31 letters show that the length is limited by the field and not by a terminator.
  std::memset(device->HwInfo.WifiSsids[1], 'A', 32);  // no terminator in the field
  Show(*device);
  EXPECT_EQ(read_.Text(kNetworkNames[0]), "Сеть 5");
  EXPECT_EQ(read_.Text(kNetworkNames[1]), std::string(31, 'A'));
}

TEST_F(WifiDisplay, TheWifiStatusTheStatisticsAndTheBatteryShowTheirWifiForms) {
  auto device = WifiDevice();
  // A reference into the device, so the battery loop further down can change a raw byte and show
  // the same structure again.
  QVDRV_HwInfo_t& hw = device->HwInfo;
  std::strcpy(hw.ModuleName, "ESP_A1100_S154_0");
  const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  std::memcpy(hw.WifiMac, mac, 6);
  std::strcpy(hw.WifiLinkText, "\xC4\xE0. \xD1\xE5\xF2\xFC: N3");  // "Да. Сеть: N3"
  std::strcpy(hw.WifiSignalText, " -55 dBm");
  std::strcpy(hw.WifiConnText, "\xCD\xE5 \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE");  // "Не установлено"
  hw.WifiCount = 1;
  SetNetwork(hw, 0, "home", 67, 0x01, false);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the display drops the seconds. The traffic
  // is in whole Kb: 2048 / 1024 gives 2, and 1000 bytes are less than one Kb and give 0, hence
  // "2/0".
  device->Stat.RunTime = 3725;
  device->Stat.GprsIn = 2048;
  device->Stat.GprsOut = 1000;
  device->Stat.PowerOns = 12;
  device->Stat.AuthErrors = 3;
  hw.StateBytes[4] = 195;
  Show(*device);
  EXPECT_EQ(read_.Text(kWifiModuleText), "ESP_A1100_S154_0");
  EXPECT_EQ(read_.Text(kWifiMacText), "001A2B3C4D5E");
  EXPECT_EQ(read_.Text(kWifiRegText), "Да. Сеть: N3");
  // The leading blank belongs to the text as the controller sends it and is shown untrimmed.
  EXPECT_EQ(read_.Text(kWifiSignalText), " -55 dBm");
  EXPECT_EQ(read_.Text(kWifiTcpText), "Не установлено");
  EXPECT_EQ(read_.Text(kNetworkLevels[0]), "-67");
  EXPECT_EQ(read_.Text(kRunTimeText), "1ч.2м.");
  EXPECT_EQ(read_.Text(kGprsTrafficText), "2/0");
  EXPECT_EQ(read_.Text(kPowerOnsText), "12");
  EXPECT_EQ(read_.Text(kAuthErrorsText), "3");

  // The single-cell scale for the WiFi model: raw x 2 x 0.009765625.
  struct Battery {
    uint8_t raw;
    const char* text;
    COLORREF colour;
    GaugeFill fill;
  };
  // 195 x 2 x 0.009765625 is 3.8086, shown as 3.81 and amber; 188 gives 3.6719, shown as 3.67 and
  // red. The gauge has to follow the same limits as the text: two segments in colour 1 for the
  // first, none for the second.
  for (const Battery& b : {Battery{195, "3.81 В", kAmber, {2, 1}}, Battery{188, "3.67 В", kRed, {0, 0}}}) {
    SCOPED_TRACE(b.text);
    hw.StateBytes[4] = b.raw;
    Show(*device);
    EXPECT_EQ(read_.Text(kBatteryText), b.text);
    EXPECT_EQ(read_.Colour(kBatteryText), b.colour);
    const GaugeFill fill = GaugeFillOf(dialog_->Indicators().Gauge(kBatteryGauge));
    EXPECT_EQ(fill.segments, b.fill.segments);
    EXPECT_EQ(fill.colourIndex, b.fill.colourIndex);
  }
  // Direct access is for GSM 4 and 5 only.
  EXPECT_FALSE(read_.Enabled(kDirectAccessButton));
}

TEST_F(WifiDisplay, TheBatteryColourTakesTheSingleCellLimitsForModels4To6Only) {
  // The colour is worked out from the text shown together with the controller model in the first
  // field, so the voltages can be tried here without a raw value behind them.
  const ColourState wifi{6, 0, 0};
  EXPECT_EQ(WifiStatusTextColour(kBatteryText, "3.74 В", wifi), kRed);
  EXPECT_EQ(WifiStatusTextColour(kBatteryText, "3.80 В", wifi), kAmber);
  EXPECT_EQ(WifiStatusTextColour(kBatteryText, "3.83 В", ColourState{4, 0, 0}), kGreen);
  // 7.60 would be far above the single-cell limits, where 3.83 is already green; amber here shows
  // that model 7 is judged by another scale.
  EXPECT_EQ(WifiStatusTextColour(kBatteryText, "7.60 В", ColourState{7, 0, 0}), kAmber);
  // The GSM/GPRS rules do not exist; the others stay.
  for (int id : {kRegistrationText, kSimStateText, kTcpText}) {
    // No value means that the WiFi rules have nothing to say about the id, which differs from
    // returning some default colour.
    EXPECT_FALSE(WifiStatusTextColour(id, "Зарегистрирован", wifi).has_value()) << id;
  }
  EXPECT_EQ(WifiStatusTextColour(kFramText, "ошибка", wifi), kRed);
}

// Each of the 24 cells keeps the default colour, has no handler and is left
// alone by the enabling, the extended mode and the GSM display steps.
TEST_F(WifiDisplay, TheCellsThatReuseGsmIdsAreOnlyCells) {
  // Taken before any controller is shown, as the reference for the cells. Comparing with this
  // control avoids fixing a system colour in the test.
  const COLORREF defaultColour = read_.Colour(kWifiModuleText);
  auto device = WifiDevice();
  QVDRV_HwInfo_t& hw = device->HwInfo;
  hw.WifiCount = 8;
  for (int row = 0; row < 8; ++row) SetNetwork(hw, row, "n", 70, uint8_t(row), false);
  hw.GsmBits1 = 0x22;  // what 192 would show as registered, SIM in
  // These values would give the GSM display steps something to write. If one of those steps still
  // ran, it would overwrite a cell that has the same id, and the "n" and "-70" checks below would
  // fail.
  device->Stat.SimChanges = 4;
  device->Stat.SmsIn = 5;
  device->Stat.SmsOut = 6;
  std::strcpy(device->Stat.ValueText, "100.00");
  hw.VerPart3 = 2;
  Show(*device);
  // Extended mode is switched on between two displays, so the cells are checked after both the
  // mode change and a refresh made while the mode is on.
  SendMessage(dialog_->GetSafeHwnd(), WM_QV_EXTENDED_MODE, 1, 0);
  Show(*device);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(read_.Text(kNetworkNames[row]), "n");
    EXPECT_EQ(read_.Text(kNetworkLevels[row]), "-70");
  }
  // A Yes is kept ready, so a GSM handler that asked before acting would go ahead and leave a
  // pending action or a statistics flag. The empty request list at the end shows that no question
  // was asked at all.
  ScopedMessageBoxAnswers boxes({IDYES});
  for (int id : Cells()) {
    SCOPED_TRACE(id);
    EXPECT_EQ(read_.Colour(id), defaultColour);
    EXPECT_TRUE(read_.Enabled(id));
    EXPECT_TRUE(read_.Shown(id));
    Click(id);
    EXPECT_EQ(dialog_->PendingAction(), kNoAction);
    EXPECT_EQ(dialog_->PendingClrStatFlags(), 0u);
  }
  // The mode change and the lost connection are the two steps that enable, grey or hide controls;
  // the cells have to come through both unchanged.
  SendMessage(dialog_->GetSafeHwnd(), WM_QV_EXTENDED_MODE, 0, 0);
  dialog_->ShowNoConnection();
  for (int id : Cells()) {
    EXPECT_TRUE(read_.Enabled(id)) << id;
    EXPECT_TRUE(read_.Shown(id)) << id;
  }
  EXPECT_TRUE(boxes.Requests().empty());
  // The four resets of dialog 213 follow the connection.
  for (int id : {kResetRunTimeButton, kResetPowerOnsButton, kResetTrafficButton, kResetAuthErrorsButton}) {
    EXPECT_FALSE(read_.Enabled(id)) << id;
  }
}

TEST_F(WifiDisplay, OnlyTheFirstVariantFlagCounts) {
  auto device = WifiDevice();
  device->HwInfo.V51 = 1;
  Show(*device);
  EXPECT_TRUE(read_.Shown(kIn3Lamp));
  EXPECT_TRUE(read_.Enabled(kResetIn3Button));
  EXPECT_EQ(read_.Text(kAn2Label), "AN2 (0-2.5В):");
  // V51 stays set from the step before, so this shows that Lite wins when both flags are present:
  // the third input, just visible, has to disappear.
  device->HwInfo.Lite = 1;
  Show(*device);
  for (int id : {kBatteryText, kIn3Lamp, kAn2Bar, kOutputsGroup, kOut1Box, kOut3Label}) {
    EXPECT_FALSE(read_.Shown(id)) << id;
  }
}

TEST_F(WifiDisplay, CopyPutsTheShownMacOnTheClipboardAndAHeldClipboardIsReported) {
  auto device = WifiDevice();
  const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  std::memcpy(device->HwInfo.WifiMac, mac, 6);
  Show(*device);
  ScopedMessageBoxAnswers boxes;
  // Other text is put there first, so that the MAC found afterwards can come from the click alone.
  SetClipboardText("something else");
  Click(kCopyMacButton);
  EXPECT_EQ(GetClipboardText(), "001A2B3C4D5E");

  dialog_->ShowNoConnection();
  EXPECT_TRUE(read_.Enabled(kCopyMacButton));  // keeps its state
  // After the connection is lost the MAC text is empty, and copying it replaces the clipboard with
  // an empty text; this is no error and brings up no message.
  Click(kCopyMacButton);
  EXPECT_EQ(GetClipboardText(), "");
  EXPECT_TRUE(boxes.Requests().empty());

  SetClipboardText("kept");
  {
    // The clipboard is held just for this block. It has to be free again before GetClipboardText
    // below, which would otherwise meet the same obstacle as the dialog.
    ScopedHeldClipboard held;
    Click(kCopyMacButton);
  }
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text, "Cannot open the Clipboard");
  // The low four bits of a message box type hold its buttons; the mask leaves the icon out of the
  // comparison.
  EXPECT_EQ(boxes.Requests()[0].type & 0x0F, UINT(MB_OK));
  EXPECT_EQ(GetClipboardText(), "kept");
}

// The whole dialog on an emulated WiFi controller.
class WifiWorker : public GsmDialogTest {
 protected:
  // Unlike the WifiDisplay fixture this passes a real manager, so the dialog gets its data through
  // the exchange with the emulator.
  void OpenWifi() { Show(std::make_unique<CQVWifiTestDlg>(manager_.get(), false, 5, false)); }
};

TEST_F(WifiWorker, TheFieldMapReadsTheEmulatedWifiController) {
  // The emulated state is set before the manager starts and the dialog opens, so the first answers
  // already carry it. The values go through the emulator's encoders and the host's field map,
  // where WifiDisplay writes the decoded structure directly.
  Controller(DefaultKeyController(6, 108)).With([](emu::ControllerEmulator& e) {
    emu::HwState& hw = e.Hw();
    emu::SetWifiModule(hw, 4, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
    emu::SetWifiLink(hw, 0x11, 242, 45);  // linked to access point 1, connected
    hw.networks = {emu::Network("office", {1, 2, 3, 4, 5, 6}, 67, false),
                   emu::Network("\xCA\xE0\xF4\xE5", {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}, 81, true),
                   emu::Network("guest", {7, 8, 9, 10, 11, 12}, 90, false)};
    hw.stateBytes[4] = 195;
    e.Stat().runSeconds = 3725;
    e.Stat().gprsIn = 2048;
    e.Stat().gprsOut = 1000;
  });
  Manager();
  OpenWifi();
  // The exchange runs beside the test, so the controls mean nothing until the status has arrived.
  ASSERT_TRUE(WaitForStatus());
  EXPECT_EQ(read_.Text(kWifiModuleText), "ESP_A1100_S154_0");
  EXPECT_EQ(read_.Text(kWifiMacText), "001A2B3C4D5E");
  EXPECT_EQ(read_.Text(kWifiRegText), "Да. Сеть: ТД 1");
  EXPECT_EQ(read_.Text(kWifiSignalText), " -45 dBm (хороший)");
  // The trailing blanks are part of the controller's text and are kept on display.
  EXPECT_EQ(read_.Text(kWifiTcpText), "Установлено                 ");
  EXPECT_EQ(read_.Text(kNetworkNames[0]), "office");
  EXPECT_EQ(read_.Text(kNetworkLevels[0]), "-67");
  EXPECT_EQ(read_.Text(kNetworkMacs[0]), "010203040506");
  EXPECT_EQ(read_.Text(kNetworkNames[1]), "Кафе");
  EXPECT_EQ(read_.Text(kNetworkMacs[1]), "AABBCCDDEEFF");
  // Three networks are announced, so the fourth row is the first that has to stay empty.
  EXPECT_EQ(read_.Text(kNetworkNames[3]), "");
  EXPECT_FALSE(read_.Shown(kNetworkLocks[0]));
  EXPECT_TRUE(read_.Shown(kNetworkLocks[1]));
  EXPECT_FALSE(read_.Shown(kNetworkLocks[2]));
  // Run time in seconds, undivided on the way.
  EXPECT_EQ(read_.Text(kRunTimeText), "1ч.2м.");
  EXPECT_EQ(read_.Text(kGprsTrafficText), "2/0");
  EXPECT_EQ(read_.Text(kBatteryText), "3.81 В");
  EXPECT_EQ(read_.Colour(kBatteryText), kAmber);
  EXPECT_FALSE(read_.Enabled(kDirectAccessButton));
  EXPECT_TRUE(read_.Enabled(kResetTrafficButton));
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
}  // namespace qv::test
