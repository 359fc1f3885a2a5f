// The three WiFi pages (214 main, 211 access points, 212 internet) in the
// main dialog against an emulated WiFi controller (type 6): every control
// edited, written, read back and shown again; the MAC and the navigation
// choice from its hardware information.
#include <gtest/gtest.h>
#include <QAbstractButton>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "engine/byte_order.h"
#include "engine/profile_flags.h"
#include "engine/profile_rpt_fields.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/all_pages.h"
#include "platform/codepage.h"
#include "platform/shell.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"

namespace qv::test {
namespace {

using namespace platform;

constexpr uint32_t kWifiFirmware = 101;

// The user's actions on one page, as its controls report them.
struct User {
  // Control ids are unique only within a page: 1172, 1173, 1175, 1025 and 1027 occur on both 211
  // and 212 as different controls. So each User is bound to one page window.
  HWND page;
  // The namespace is needed here: a plain Choose would find this member and hide the helper.
  void Choose(int id, int index) const { test::Choose(page, id, index); }
  // A click on the button itself (report boxes only report theirs).
  void Click(int id) const { ClickButton(page, id); }
  // A click toggles, so the box is clicked only when its state differs from the wanted one. Asking
  // for a state it already has sends no click, and the page gets no notification.
  void Tick(int id, bool on) const {
    if ((IsDlgButtonChecked(page, id) == BST_CHECKED) != on) Click(id);
  }
  void Type(int id, const std::string& text) const { SetDlgItemText(page, id, text); }
  void Address(int id, DWORD ip) const { TypeAddress(page, id, ip); }
};

// Every shown value control of a page, and the statics with an id.
const Taken kShown{{ControlKind::Edit, ControlKind::IpAddress, ControlKind::Combo, ControlKind::Check,
                    ControlKind::Radio, ControlKind::Static}};

class WifiPagesOnAController : public MainDialogFixture {
 protected:
  // The order matters: the controller and provider.ini are in place before the dialog starts. The
  // stream is a temporary, so the file is flushed and closed at the end of its own statement,
  // ahead of StartOnModel.
  CQuorvelRSetupDlg& StartWifi() {
    emu::EmulatorConfig config = DefaultKeyController(6, kWifiFirmware, 1234);
    config.hw.wifiMac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // The value 4 is placed from bit 5 up, which makes the word 0x80.
    config.hw.rcvWord = 4u << 5;  // GPS and GLONASS
    Controller(config);
    // The file is written in code page 1251 with CRLF line ends. Its address and port are typed
    // nowhere in the tests; they come back as the auxiliary server once this provider is chosen.
    std::ofstream(folder_ / "provider.ini", std::ios::binary)
        << "[PROVIDER=" << Utf8ToCp1251("Провайдер") << "]\r\nIP=10.1.2.3\r\nPORT=20200\r\n";
    return StartOnModel(6);
  }
  User On(CQuorvelRSetupDlg& dlg, int id) { return User{Page(dlg, id).GetSafeHwnd()}; }
};

TEST_F(WifiPagesOnAController, EveryControlEditedWrittenAndReadBackShowsTheSame) {
  CQuorvelRSetupDlg& dlg = StartWifi();
  const HWND main = Page(dlg, 214).GetSafeHwnd();
  // The hardware information arrives while the dialog is already running, so the test waits for
  // it. The six MAC bytes show as twelve hex digits without separators.
  EXPECT_TRUE(WaitFor([&] { return GetDlgItemText(main, 1027) == "001A2B3C4D5E"; }));
  EXPECT_TRUE(HasVisibleStyle(GetDlgItem(main, 1182)));  // the receiver offers the choice
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(main, 1119)); }));
  On(dlg, 214).Click(1119);
  EXPECT_EQ(GetClipboardText(), "001A2B3C4D5E");

  {
    const User u = On(dlg, 214);
    u.Tick(1086, true);
    u.Tick(1087, true);
    u.Choose(1190, 1);
    u.Choose(1191, 2);
    u.Click(1180);
    u.Click(1184);
  }
  {
    const User u = On(dlg, 211);
    u.Tick(1173, true);
    u.Type(1022, "Офис");
    // This is 19 characters, hence 19 bytes in code page 1251, and fits the 20-byte key field with
    // one byte left for the closing zero. In UTF-8 the same text takes 31 bytes, so a length
    // counted before conversion would be wrong.
    u.Type(1024, "ключ-19-символов-ok");
    u.Tick(1175, true);
    u.Type(1025, "guest");
    // The second access point gets an empty key on purpose; it must reach the controller as an
    // empty field, not as leftover text.
    u.Type(1027, "");
    u.Tick(1172, true);
  }
  {
    const User u = On(dlg, 212);
    u.Choose(1036, 1);
    u.Address(1020, MAKEIPADDRESS(10, 20, 30, 40));
    u.Type(1177, "20300");
    u.Tick(1228, true);
    EXPECT_EQ(ComboGetLBText(u.page, 1037, 2), "Провайдер");
    u.Choose(1037, 2);
    u.Choose(1038, 1);
    u.Tick(1172, true);
    u.Tick(1173, true);
    u.Type(1021, "12");
    u.Type(1025, "7");
    u.Tick(1174, true);
    u.Type(1027, "100");
    u.Tick(1175, true);
    u.Type(1028, "30");
    // The report fields are stored the other way round: a cleared box sets a "No..." field. These
    // four boxes are checked below as NoAltitude, NoAn3State, NoCanHours and NoPhotoTime.
    for (int id : {1057, 1062, 1076, 1085}) u.Tick(id, false);
    u.Tick(1060, true);
    u.Choose(1191, 1);
    u.Tick(1061, true);
    u.Choose(1192, 1);
  }
  // Taken once all three pages are edited and before the write, so the later comparison is with
  // what the user last saw. The outer key is the page, the inner one the control.
  std::map<int, std::map<int, std::string>> edited;
  for (int id : {214, 211, 212}) edited[id] = Snapshot(Page(dlg, id), kShown);
  EXPECT_EQ(edited[212][1070], "51 байт");  // 54 less altitude and AN3

  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOk));
  // Part 1 as the controller receives it: 0 (32) Ssid1, 32 (20) WifiKey1,
  // 52 (32) Ssid2, 84 (20) WifiKey2, 104 (20) WifiText, 124 (4) WifiServerIp,
  // 128 (4) WifiAuxServerIp, 132 (2) WifiServerPort, 134 (2)
  // WifiAuxServerPort, 136 (4) the settings word (bit 1 main protocol, bit 2
  // auxiliary protocol, bit 17 reports held back on connecting).
  const std::vector<uint8_t> part1 = WrittenPart(1);
  // Fatal on purpose: the checks below read at fixed offsets, the last of them four bytes at 136,
  // so a shorter part would be read past its end.
  ASSERT_EQ(part1.size(), 140u);
  // The length is bounded by the field, so a text that fills it without a closing zero does not
  // run into the next one. The bytes are converted back to UTF-8 to compare with the literals
  // here.
  const auto text = [&](size_t at, size_t n) {
    return Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(part1.data() + at),
                                    strnlen(reinterpret_cast<const char*>(part1.data() + at), n)));
  };
  EXPECT_EQ(text(0, 32), "Офис");
  EXPECT_EQ(text(32, 20), "ключ-19-символов-ok");
  EXPECT_EQ(text(52, 32), "guest");
  EXPECT_EQ(text(84, 20), "");
  EXPECT_EQ(GetBe32(part1.data() + 124), MAKEIPADDRESS(10, 20, 30, 40));
  EXPECT_EQ(GetBe32(part1.data() + 128), MAKEIPADDRESS(10, 1, 2, 3));
  EXPECT_EQ(GetBe16(part1.data() + 132), 20300);
  EXPECT_EQ(GetBe16(part1.data() + 134), 20200);
  const uint32_t cfg = GetBe32(part1.data() + 136);
  EXPECT_EQ(cfg >> 1 & 1, 1u);
  EXPECT_EQ(cfg >> 2 & 1, 1u);
  EXPECT_EQ(cfg >> 17 & 1, 1u);

  // Part 1 holds only the texts, servers and settings word, so the other choices are checked in
  // the profile the controller now holds, unpacked into flags and report fields.
  const QVDRV_Profile_t held = ControllerProfile();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, held);
  EXPECT_EQ(flags.FreezeWhenStill, 1);
  EXPECT_EQ(flags.FreezeOnIgnition, 1);
  EXPECT_EQ(flags.FreezeIgnitionLevel, 1);
  EXPECT_EQ(flags.StopFilter, 2);
  EXPECT_EQ(flags.BatteryCharge, 3);
  EXPECT_EQ(flags.NavSystem, 2);
  EXPECT_EQ(flags.WifiUseAp1, 1);
  EXPECT_EQ(flags.WifiUseAp2, 1);
  EXPECT_EQ(flags.WifiOpenNetworks, 1);
  EXPECT_EQ(flags.TcpTimeout, 1);
  EXPECT_EQ(flags.Economy, 1);
  EXPECT_EQ(flags.EconomyBatch, 12);
  EXPECT_EQ(flags.EconomyPeriod, 7);
  EXPECT_EQ(flags.AuxServerOn, 1);
  EXPECT_EQ(flags.AuxByCount, 1);
  // The switch count and period are held one less than shown: 100 becomes 99 and 30 becomes 29.
  // The economy batch and period above keep the typed 12 and 7.
  EXPECT_EQ(flags.AuxSwitchCount, 99);
  EXPECT_EQ(flags.AuxByPeriod, 1);
  EXPECT_EQ(flags.AuxSwitchPeriod, 29);
  EXPECT_EQ(flags.An1Source, 1);
  EXPECT_EQ(flags.An2Source, 1);
  QVDRV_RptFields_t rpt{};
  ProfileToRptFields(rpt, held);
  EXPECT_EQ(rpt.NoAltitude, 1);
  EXPECT_EQ(rpt.NoAn3State, 1);
  EXPECT_EQ(rpt.NoCanHours, 1);
  EXPECT_EQ(rpt.NoPhotoTime, 1);
  EXPECT_EQ(rpt.NoState1, 0);
  EXPECT_EQ(rpt.NoState2, 0);
  EXPECT_EQ(rpt.RptSet7, 0);

  // Another profile in the pages, then the controller's read back.
  dlg.TabHost().LoadPages(DistinctProfile(7003, "10.9.9.9"));
  // Proves that the pages really changed. Without it, a read that left them untouched would pass
  // the comparison below.
  EXPECT_NE(Snapshot(Page(dlg, 211), kShown), edited[211]);
  dlg.OnBnClickedReadProfile();
  for (int id : {214, 211, 212}) EXPECT_EQ(Snapshot(Page(dlg, id), kShown), edited[id]) << id;
  EXPECT_EQ(ComboGetCurSel(Page(dlg, 212).GetSafeHwnd(), 1037), 2);  // the provider again
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Page(dlg, 212).GetSafeHwnd(), 1026)));
  // Filling the pages from the controller must not count as an edit by the user.
  EXPECT_EQ(dlg.ModifiedFlag(), 0);
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

// Two errors on two pages are made at once, to show that they are gathered into one code and that
// the write is then dropped as a whole.
TEST_F(WifiPagesOnAController, ARefusedSsidAndPortAreReportedAndNothingIsWritten) {
  CQuorvelRSetupDlg& dlg = StartWifi();
  const QVDRV_Profile_t before = ControllerProfile();
  // One character more than the 32 bytes of the field.
  On(dlg, 211).Type(1025, std::string(33, 's'));  // access point 2: bit 16
  // The port is sent in 16 bits, so 65535 is the largest that fits.
  On(dlg, 212).Type(1177, "70000");               // the main port: bit 4
  dlg.OnBnClickedWriteProfile();
  // The codes of both pages are combined: 16 + 4 = 20. Stopping at the first error would give 16
  // or 4.
  EXPECT_TRUE(SawBox("Профиль заполнен неверно! Ошибка: 20"));
  EXPECT_FALSE(SawBox(kWriteOk));
  const QVDRV_Profile_t after = ControllerProfile();
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
}

// The notice on page 186 needs both the tick in 1060 and entry 1 in 1191 of page 212. The steps go
// through the combinations, and the last tick shows that the entry chosen earlier still counts
// after the box was cleared.
TEST_F(WifiPagesOnAController, TheAn1NoticeFollowsTheInternetPage) {
  CQuorvelRSetupDlg& dlg = StartWifi();
  const HWND inputs = Page(dlg, 186).GetSafeHwnd();
  const User u = On(dlg, 212);
  u.Tick(1060, true);
  u.Choose(1191, 0);
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(inputs, 1192)));
  u.Choose(1191, 1);
  EXPECT_TRUE(HasVisibleStyle(GetDlgItem(inputs, 1192)));
  u.Tick(1060, false);
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(inputs, 1192)));
  u.Tick(1060, true);
  EXPECT_TRUE(HasVisibleStyle(GetDlgItem(inputs, 1192)));

  // After a load: as the loaded profile says.
  QVDRV_Profile_t p = DistinctProfile(7004, "10.9.9.8");
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, p);
  // Only this flag is changed; the others go back into the profile as they were unpacked. The
  // notice is visible just before the load, so its disappearance comes from the loaded profile.
  flags.An1Source = 0;
  FlagsToProfile(flags, p);
  dlg.TabHost().LoadPages(p);
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(inputs, 1192)));
}

}  // namespace
}  // namespace qv::test
