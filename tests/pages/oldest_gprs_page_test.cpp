// The oldest model's GPRS page (dialog 130): template, the unchanged round
// trip, the report size and the LLS modes of the analog-state boxes, the
// save's order and refusals, the server kinds and the kept address text.
#include <gtest/gtest.h>
#include <QAbstractButton>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/profile_rpt_fields.h"
#include "engine/profile_text.h"
#include "page_fixture.h"
#include "pages/oldest_gprs_page.h"
#include "pages/page_factory.h"
#include "platform/codepage.h"
#include "resources/oldest_gprs_page_dialog.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::oldest_gprs_page;
using pages_test::kChanged;
using pages_test::Msg;
using pages_test::SetField;

// This one is the only server kind in the template and stands at item 0. The page adds kAnyServer
// as item 1 at initialisation, and the providers from the file follow, so the n-th provider in the
// file is item n + 1.
const char* const kDrovik = "Система \"Drovik\"";
const char* const kAnyServer = "Произвольный сервер \"Gurtam\"";

// Decodes the report record into separate fields, the form in which the tests read and change it.
QVDRV_RptFields_t RptOf(const QVDRV_Profile_t& p) {
  QVDRV_RptFields_t rpt{};
  ProfileToRptFields(rpt, p);
  return rpt;
}

// Decodes the report fields, lets the callback alter them and writes them all back. An empty
// callback is therefore not idle: it rewrites the seeded record in the form the view produces,
// which GprsProfile needs before bytes can be compared after a round trip.
template <class F>
void EditRpt(QVDRV_Profile_t& p, F change) {
  QVDRV_RptFields_t rpt = RptOf(p);
  change(rpt);
  RptFieldsToProfile(rpt, p);
}

// Valid texts, zero-padded; the report record as its view writes it.
QVDRV_Profile_t GprsProfile(uint32_t seed = 130) {
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  SetField(p.Apn1, "internet.example.net");
  SetField(p.Login1, "user");
  SetField(p.Password1, "secret");
  SetField(p.ServerText, "192.168.10.20");
  p.ServerPort = 21000;
  // An odd number of half-minutes. The page shows 91 / 2 = 45, and 45 * 2 is only 90, so a save
  // that recomputed an unedited value would show up as a difference.
  p.GprsSession = 91;
  // With protocol 1 the server kind follows from the address and port. With 0 the page selects
  // item 0 whatever they hold.
  p.MainProtocol = 1;
  EditRpt(p, [](QVDRV_RptFields_t&) {});
  // Clears the sensor flags whatever the seed gave, so that the state boxes show their stored bits
  // and not the indeterminate LLS state.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.Lls1 = f.Lls2 = f.Lls3 = 0; });
  return p;
}

class OldestGprsPage : public pages_test::PageTest<CTab3_GSMGPRS> {
 public:
  // The provider file has to be written and named before the base SetUp runs, because the combo
  // already holds the providers when a test body starts. The stream is a temporary, so the file is
  // flushed and closed at the end of its statement, before the page gets the path.
  void SetUp() override {
    char pattern[] = "/tmp/qv-gprs-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
    // folder_ is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    const std::string file = folder_ + "/provider.ini";
    // The file holds Windows-1251 text.
    std::ofstream(file, std::ios::binary) << Utf8ToCp1251(
        "[PROVIDER=Первый]\r\nIP=10.1.1.1\r\nPORT=20200\r\n"
        "[PROVIDER=Второй]\r\nPORT=20300\r\nIP=track.example.org\r\n"
        "[PROVIDER=Третий]\r\nIP=10.1.1.1\r\nPORT=20300\r\n");
    page.SetProviderFile(file);
    PageTest::SetUp();
  }
  // The base tears down first, and the folder with the provider file goes last.
  void TearDown() override {
    PageTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  // A click as the user makes it: boxes that do not toggle themselves stay.
  void UserClick(int id) {
    // A control that is missing or is not a button gives null here. The assertion then reports the
    // id and leaves this helper only; the calling test goes on.
    auto* button = dynamic_cast<QAbstractButton*>(detail::WidgetOf(GetDlgItem(h, id)));
    ASSERT_NE(button, nullptr) << id;
    // Qt widgets may be touched only on the GUI thread, so the click is handed over to it.
    RunOnGuiThread([&] { button->click(); });
  }
  UINT State(int id) const { return IsDlgButtonChecked(h, id); }
  // The user's edit of the address control.
  void EditAddress(DWORD address) {
    // Puts the address in and then reports the edit separately, since the page takes the address
    // as edited by the user through the notification.
    IpSetAddress(h, kServerAddress, address);
    ReportAddressEdit();
  }
  // Sends IPN_FIELDCHANGED as the address control would. SendMessage returns only after the page
  // has handled it, so the header can live on the stack.
  void ReportAddressEdit() {
    NMHDR hdr{GetDlgItem(h, kServerAddress), static_cast<UINT_PTR>(kServerAddress), IPN_FIELDCHANGED};
    SendMessage(h, WM_NOTIFY, kServerAddress, reinterpret_cast<LPARAM>(&hdr));
  }

 private:
  // The temporary directory made by SetUp and removed with its contents by TearDown.
  std::string folder_;
};

// Reads the template alone, without creating a window, so it sees the controls before the page's
// initialisation adds anything. That is why the server combo has one item here and five in the
// next test.
TEST(OldestGprsPageTemplate, ControlsCaptionsAndTheOneServerKind) {
  const DialogTemplate* tpl = FindPageTemplate(130);
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->style & dialog_style::Child);
  std::vector<std::pair<int, std::string>> controls;
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    controls.emplace_back(c->id, c->text);
    if (c->id == kServerKindCombo) {
      EXPECT_EQ(c->items, std::vector<std::string>{kDrovik});
    }
    if (c->id == kServerPortEdit || c->id == kSessionEdit) {
      EXPECT_TRUE(c->flags & style::Number) << c->id;
    }
    // Manual keeps a click from toggling the box by itself, so the page decides what a click does.
    // ThreeState is needed for the indeterminate state that marks fixed boxes and connected LLS
    // sensors.
    if (c->id >= 1060 && c->id <= 1067) {
      EXPECT_TRUE((c->flags & style::Manual) && (c->flags & style::ThreeState)) << c->id;
    }
  }
  // Compares the whole list in template order, so a control added, dropped, renamed or moved
  // within the order fails here.
  EXPECT_EQ(controls,
            (std::vector<std::pair<int, std::string>>{
                {kApnEdit, ""},
                {kLoginEdit, ""},
                {kPasswordEdit, ""},
                {kServerKindCombo, ""},
                {kServerAddress, ""},
                {kServerPortEdit, ""},
                {kSessionEdit, ""},
                {1063, "Время и дата"},
                {1064, "Координаты"},
                {1065, "Скорость"},
                {1066, "Дискретные входы и выходы"},
                {1067, "Технологические параметры"},
                {kAltitudeCheck, "Высота"},
                {kCourseCheck, "Курс"},
                {kIn1CounterCheck, "Счетчик IN1"},
                {1060, "Состояние AN1"},
                {1061, "Состояние AN2"},
                {1062, "Состояние AN3"},
                {kReportSize, ""},
                {kStopGprsNotice,
                 "Внимание! В настройках программы установлен флаг \"Запрещать GPRS соединение при конфигурации\", "
                 "поэтому контроллер не будет пытаться установить GPRS соединение до окончания работы с программой."},
            }));
  const auto captions = pages_test::CaptionsOf(*tpl);
  // Looks only for the presence of each caption. Their order and any further captions are not
  // checked.
  for (const char* caption : {"Доступ в Интернет", "Точка доступа (APN): ", "Логин для доступа в Интернет: ",
                              "Пароль для доступа в Интернет: ", "Адрес диспетчерского компьютера",
                              "Протокол передачи по GPRS: ", "IP : port: ", "Время GPRS соединения",
                              "Длительность GPRS сессии: ", "минут", "Состав отчетов по TCP/IP GPRS", "Объем отчета:"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
}

// Checks the state before any profile is loaded: the combo lists its two fixed kinds and then the
// providers in file order, the fixed boxes are already indeterminate, and the notice stays hidden
// until ShowStopGprsNotice asks for it.
TEST_F(OldestGprsPage, InitialisationFillsTheServerKindsAndTheFixedBoxes) {
  EXPECT_EQ(Items(kServerKindCombo), (std::vector<std::string>{kDrovik, kAnyServer, "Первый", "Второй", "Третий"}));
  for (int id : kFixedChecks) EXPECT_EQ(State(id), BST_INDETERMINATE) << id;
  EXPECT_FALSE(Shown(kStopGprsNotice));
  page.ShowStopGprsNotice(true);
  EXPECT_TRUE(Shown(kStopGprsNotice));
  page.ShowStopGprsNotice(false);
  EXPECT_FALSE(Shown(kStopGprsNotice));
}

// Loads and saves profiles whose values the controls cannot fully express, and expects all bytes
// back. For example, a session of 65535 is shown as 32767, which doubles to 65534, so the save
// must keep the loaded number as long as the text is untouched.
TEST_F(OldestGprsPage, AnUnchangedSaveGivesEveryByteBackButTheNamedOnes) {
  struct Case {
    const char* server;
    uint16_t port;
    uint8_t protocol;
    uint16_t session;
    int lls;  // bits 0..2: sensors 1..3
  } cases[] = {
      {"192.168.10.20", 21000, 1, 91, 0},
      {"10.1.1.1", 20200, 1, 90, 1},          // provider "Первый"
      {"track.example.org", 20300, 1, 0, 2},  // a host name the control cannot show
      {"", 0, 0, 65535, 7},
      {"010.0.0.1", 80, 1, 1, 4},  // kept as stored, not re-formatted
      {"10.1.1.1", 20300, 0, 120, 5},
  };
  for (uint32_t seed : {1u, 2u}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(seed) + " " + c.server);
      QVDRV_Profile_t p = GprsProfile(seed);
      SetField(p.ServerText, c.server);
      p.ServerPort = c.port;
      p.MainProtocol = c.protocol;
      p.GprsSession = c.session;
      // Spreads the case's bits over the three flags: 5 is binary 101, which turns on sensors 1
      // and 3 and leaves sensor 2 off.
      pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) {
        f.Lls1 = c.lls & 1;
        f.Lls2 = (c.lls >> 1) & 1;
        f.Lls3 = (c.lls >> 2) & 1;
      });
      // Sets the bits the page could lose. A box in LLS mode is indeterminate and says nothing
      // about its stored NoState bit, so that bit must come back from the loaded record.
      EditRpt(p, [](QVDRV_RptFields_t& r) {
        r.RptSet7 = 1;
        r.NoState1 = r.NoState2 = r.NoAn3State = 1;
      });
      QVDRV_Profile_t saved{};
      ASSERT_TRUE(LoadSave(p, saved));
      // RptSet7 and a state a fuel sensor holds indeterminate stay as stored.
      const QVDRV_Profile_t expected = p;
      // DifferentBytes lists the offsets that differ, so an empty list means equality and a
      // failure names the bytes. No field is exempt, as expected is p itself.
      EXPECT_EQ(pages_test::DifferentBytes(expected, saved), std::vector<size_t>{});
    }
  }
}

// Byte 0x98 has no character in Windows-1251, so the shown text cannot be turned back into it. The
// first save succeeds because unedited fields keep their stored bytes; one more typed letter
// forces a conversion, which fails.
TEST_F(OldestGprsPage, TextsLeftAsLoadedKeepTheirBytes) {
  QVDRV_Profile_t p = GprsProfile();
  SetField(p.Apn1, "apn\x98.ru");      // a byte without a character
  SetField(p.Login1, "\xEB\xEE\xE3");  // "лог"
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kLoginEdit), "лог");
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(std::string(saved.Apn1), "apn\x98.ru");
  EXPECT_EQ(std::string(saved.Login1), "\xEB\xEE\xE3");
  // Typed, the text without a code-page form is refused.
  Type(kApnEdit, Text(kApnEdit) + "x");
  EXPECT_FALSE(page.SaveToProfile(saved));
}

// Fixes the size each box adds: altitude 2 bytes, course 1, the IN1 counter 3 and each state box
// 1, on a base of 17. All checked gives 17 + 2 + 1 + 3 + 3 = 26. A state box in LLS mode counts as
// checked, hence 17 + 3 = 20 with everything cleared and three sensors.
TEST_F(OldestGprsPage, TheReportSizeFollowsTheBoxes) {
  QVDRV_Profile_t p = GprsProfile();
  struct Case {
    bool checked;
    int lls;
    const char* size;
  } cases[] = {{true, 0, "26 байт"}, {false, 0, "17 байт"}, {true, 7, "26 байт"}, {false, 7, "20 байт"}};
  for (const auto& c : cases) {
    EditRpt(p, [&](QVDRV_RptFields_t& r) {
      // The stored flags are inverted: 0 means that the value is in the report and its box is
      // checked.
      r.NoAltitude = r.NoCourse = r.NoIn1Counter = r.NoState1 = r.NoState2 = r.NoAn3State = c.checked ? 0 : 1;
    });
    pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) { f.Lls1 = f.Lls2 = f.Lls3 = c.lls ? 1 : 0; });
    page.LoadFromProfile(p);
    EXPECT_EQ(Text(kReportSize), c.size) << c.checked << c.lls;
  }
  // The NoState bits are still 1 from the last case, so the steps start from 17 + 2 + 1 + 3 = 23
  // bytes.
  EditRpt(p, [](QVDRV_RptFields_t& r) { r.NoAltitude = r.NoCourse = r.NoIn1Counter = 0; });
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.Lls1 = f.Lls2 = f.Lls3 = 0; });
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kReportSize), "23 байт");
  struct Step {
    int id;
    const char* size;
  } steps[] = {{kAltitudeCheck, "21 байт"}, {kCourseCheck, "20 байт"}, {kIn1CounterCheck, "17 байт"},
               {1060, "18 байт"},           {1062, "19 байт"},         {kIn1CounterCheck, "22 байт"}};
  // The steps build on each other, each size following from the one before: 23 - 2 = 21 without
  // altitude, then 20, 17, 18, 19 and at last 19 + 3 = 22. Each click sends exactly one change
  // message.
  for (const auto& s : steps) {
    ClearMessages();
    UserClick(s.id);
    EXPECT_EQ(Text(kReportSize), s.size) << s.id;
    EXPECT_EQ(Messages(), pages_test::Changes(1)) << s.id;
  }
}

// The state boxes are manual, so a toggle seen here was made by the page's own click handling.
// Once sensor 1 is reported, the same click must leave the box indeterminate, as it does for the
// fixed boxes.
TEST_F(OldestGprsPage, TheStateBoxesToggleByThePageAndLlsModeStays) {
  QVDRV_Profile_t p = GprsProfile();
  EditRpt(p, [](QVDRV_RptFields_t& r) { r.NoState1 = 0; });
  page.LoadFromProfile(p);
  EXPECT_EQ(State(1060), BST_CHECKED);
  UserClick(1060);
  EXPECT_EQ(State(1060), BST_UNCHECKED);
  UserClick(1060);
  EXPECT_EQ(State(1060), BST_CHECKED);
  page.SetLlsSensors(true, false, false);
  UserClick(1060);
  EXPECT_EQ(State(1060), BST_INDETERMINATE);
  for (int id : kFixedChecks) {
    UserClick(id);
    EXPECT_EQ(State(id), BST_INDETERMINATE) << id;
  }
}

// SetLlsSensors compares the new flags with the current ones and touches only the boxes whose flag
// differs. A box entering LLS mode turns indeterminate and takes the sensor's caption. One leaving
// it becomes checked and gets its own caption back.
TEST_F(OldestGprsPage, LlsSensorsChangeOnlyTheBoxesWhoseFlagChanged) {
  QVDRV_Profile_t p = GprsProfile();
  EditRpt(p, [](QVDRV_RptFields_t& r) {
    r.NoState1 = 1;
    r.NoState2 = 1;
    r.NoAn3State = 0;
  });
  page.LoadFromProfile(p);
  // Kept for comparison, because SetLlsSensors does not recompute the size, although an unchecked
  // box turning to LLS would add 1 byte.
  const std::string size = Text(kReportSize);
  ClearMessages();
  // The same flags as loaded leave every box alone: NoState1 = 1 stays.
  page.SetLlsSensors(false, false, false);
  EXPECT_EQ(State(1060), BST_UNCHECKED);
  EXPECT_EQ(State(1061), BST_UNCHECKED);

  page.SetLlsSensors(true, false, false);
  EXPECT_EQ(State(1060), BST_INDETERMINATE);
  EXPECT_EQ(Text(1060), "LLS №1");
  EXPECT_EQ(Text(kReportSize), size);  // until the next size refresh
  EXPECT_EQ(State(1061), BST_UNCHECKED);
  page.SetLlsSensors(false, false, true);
  // Leaving LLS mode checks the box and does not bring back the unchecked state it was loaded
  // with.
  EXPECT_EQ(State(1060), BST_CHECKED);
  EXPECT_EQ(Text(1060), "Состояние AN1");
  EXPECT_EQ(State(1062), BST_INDETERMINATE);
  EXPECT_EQ(Text(1062), "LLS №3");
  // Sensor changes passed in from outside are not edits of this page, so no change message goes
  // out.
  EXPECT_TRUE(Messages().empty());

  // A load puts the profile's sensors into LLS mode and the others back.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.Lls2 = 1; });
  // Unlike SetLlsSensors, a load takes the ordinary boxes from the profile: NoState1 = 1 unchecks
  // the first and NoAn3State = 0 checks the third.
  page.LoadFromProfile(p);
  EXPECT_EQ(State(1060), BST_UNCHECKED);
  EXPECT_EQ(Text(1060), "Состояние AN1");
  EXPECT_EQ(State(1061), BST_INDETERMINATE);
  EXPECT_EQ(Text(1061), "LLS №2");
  EXPECT_EQ(State(1062), BST_CHECKED);
  EXPECT_EQ(Text(1062), "Состояние AN3");
}

// The profile counts half-minutes and the page shows whole minutes, halving on load and doubling
// on save. The largest accepted text is 32767, stored as 65534; 32768 would need 65536, which 16
// bits cannot hold, so it is refused.
TEST_F(OldestGprsPage, TheSessionLengthInMinutes) {
  QVDRV_Profile_t p = GprsProfile();
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kSessionEdit), "45");  // 91 half-minutes
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.GprsSession, 91);  // unchanged: the odd half-minute stays
  // The last entry returns to the loaded text "45" after other values were saved, and gets the
  // loaded 91 and not 2 * 45 = 90.
  for (auto [typed, stored] :
       std::vector<std::pair<std::string, int>>{{"0", 0}, {"44", 88}, {"32767", 65534}, {"45", 91}}) {
    Type(kSessionEdit, typed);
    ASSERT_TRUE(page.SaveToProfile(saved)) << typed;
    EXPECT_EQ(saved.GprsSession, stored) << typed;
  }
  // Back to the loaded text: the loaded value.
  p.GprsSession = 0;
  // With 0 loaded, "45" is no longer the loaded text, so now it is doubled to 90.
  page.LoadFromProfile(p);
  Type(kSessionEdit, "45");
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.GprsSession, 90);
  p.GprsSession = 90;
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kSessionEdit), "45");
  Type(kSessionEdit, "32768");  // does not fit
  saved = p;
  EXPECT_FALSE(page.SaveToProfile(saved));
  // A refused session length leaves the value in the target profile as it was.
  EXPECT_EQ(saved.GprsSession, 90);
}

// The save writes field by field, with the APN first, and stops at the first refusal. Fields
// before it are then already in the target, while the report record is written only when nothing
// was refused.
TEST_F(OldestGprsPage, TheSaveStopsAtTheFirstRefusal) {
  const QVDRV_Profile_t p = GprsProfile();
  const std::string long20(20, 'l'), long21(21, 'l'), long19(19, 'l');
  struct Case {
    const char* what;
    int id;
    std::string typed;
    bool ok;
    size_t apnWritten;  // bytes of Apn1 as written, 0: untouched
  } cases[] = {
      {"empty APN", kApnEdit, "", false, 0},
      {"long APN", kApnEdit, std::string(33, 'a'), false, 0},
      {"APN of 32", kApnEdit, std::string(32, 'a'), true, 32},
      {"APN without a code-page form", kApnEdit, "apn\u2713", false, 0},
      {"login of 21", kLoginEdit, long21, false, 4},
      {"login of 20", kLoginEdit, long20, false, 4},  // the wire slot of type 0 holds 19
      {"login of 19", kLoginEdit, long19, true, 4},
      {"empty login", kLoginEdit, "", true, 4},
      {"password of 21", kPasswordEdit, long21, false, 4},
      {"empty password", kPasswordEdit, "", true, 4},
      {"Cyrillic password", kPasswordEdit, "пароль", true, 4},
      {"port that does not fit", kServerPortEdit, "65536", false, 4},
      {"address with two dots", kServerAddress, "10.0.1", false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The target holds "old" while the page is loaded with "new1". After a refusal the target's
    // APN tells how far the save came: "old" means it stopped at the APN, 4 bytes mean that "new1"
    // was written.
    QVDRV_Profile_t in = p;
    SetField(in.Apn1, "old");
    QVDRV_Profile_t shown = in;
    SetField(shown.Apn1, "new1");
    page.LoadFromProfile(shown);
    Type(kSessionEdit, "30");
    // Toggles the box so that a written report record differs from the target's.
    UserClick(kAltitudeCheck);
    if (c.id == kServerAddress) {
      // Text set from code stands for what the user typed.
      Type(kServerAddress, c.typed);
      ReportAddressEdit();
    } else {
      Type(c.id, c.typed);
    }
    QVDRV_Profile_t out = in;
    EXPECT_EQ(page.SaveToProfile(out), c.ok);
    char apn[kConnTextRoom] = {};
    GetConn1Text(kConnApn, out, apn);
    if (c.apnWritten == 0) {
      EXPECT_STREQ(apn, "old");
    } else {
      EXPECT_EQ(strlen(apn), c.apnWritten);
    }
    // The report record only with a successful save.
    EXPECT_EQ(RptOf(out).NoAltitude, c.ok ? 1 - RptOf(in).NoAltitude : RptOf(in).NoAltitude);
    if (!c.ok) {
      EXPECT_EQ(out.MainProtocol, in.MainProtocol);
    }
  }
}

TEST_F(OldestGprsPage, ServerKindsAndProviderMatching) {
  QVDRV_Profile_t p = GprsProfile();
  struct Case {
    const char* server;
    uint16_t port;
    uint8_t protocol;
    int item;
  } cases[] = {
      {"10.1.1.1", 20200, 0, 0},                                      // Drovik whatever the address
      {"10.1.1.1", 20200, 1, 2}, {"track.example.org", 20300, 1, 3},  // provider 1
      {"10.1.1.1", 20300, 1, 4},                                      // the first with address and port
      {"10.1.1.1", 20400, 1, 1}, {"TRACK.example.org", 20300, 1, 1},  // exact comparison
  };
  for (const auto& c : cases) {
    SetField(p.ServerText, c.server);
    p.ServerPort = c.port;
    p.MainProtocol = c.protocol;
    ClearMessages();
    page.LoadFromProfile(p);
    EXPECT_EQ(Sel(kServerKindCombo), c.item) << c.server << c.port;
    // Items 0 and 1 leave address and port to the user; from item 2 on they belong to the provider
    // and are greyed.
    EXPECT_EQ(Enabled(kServerAddress), c.item < 2);
    EXPECT_EQ(Enabled(kServerPortEdit), c.item < 2);
    EXPECT_EQ(Text(kServerAddress), c.server);
  }

  // A provider fills address and port and greys them; the save takes them.
  ClearMessages();
  // Item 3 is the second provider. Its file section lists the port before the address, so the
  // values shown here also prove that the key order does not matter.
  Choose(kServerKindCombo, 3);
  EXPECT_EQ(Messages().front(), kChanged);
  EXPECT_FALSE(Enabled(kServerAddress));
  EXPECT_EQ(Text(kServerPortEdit), "20300");
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_STREQ(saved.ServerText, "track.example.org");
  EXPECT_EQ(saved.ServerPort, 20300);
  EXPECT_EQ(saved.MainProtocol, 1);
  Choose(kServerKindCombo, 0);
  EXPECT_TRUE(Enabled(kServerAddress));
  EXPECT_EQ(Text(kServerPortEdit), "20300");  // texts stay
  ASSERT_TRUE(page.SaveToProfile(saved));
  // Only item 0 is stored as protocol 0. The provider chosen before was stored as 1.
  EXPECT_EQ(saved.MainProtocol, 0);
}

// A host name or an empty text has no dotted form, so a save without an edit has to return the
// stored text. After an edit notification the control's address wins and is written in dotted
// form.
TEST_F(OldestGprsPage, AnAddressTheControlCannotShowIsKeptUntilTheUserEditsIt) {
  QVDRV_Profile_t p = GprsProfile();
  for (const char* server : {"track.example.org", ""}) {
    SetField(p.ServerText, server);
    p.MainProtocol = 1;
    page.LoadFromProfile(p);
    QVDRV_Profile_t saved = p;
    ASSERT_TRUE(page.SaveToProfile(saved));
    EXPECT_STREQ(saved.ServerText, server);
  }
  ClearMessages();
  EditAddress(MAKEIPADDRESS(172, 16, 0, 5));
  EXPECT_EQ(Messages(), pages_test::Changes(1));
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_STREQ(saved.ServerText, "172.16.0.5");
}

// Each typed text gives exactly one change message, whichever edit it goes to. The address control
// reports through its own notification and is covered by the test before.
TEST_F(OldestGprsPage, EveryEditNotifies) {
  page.LoadFromProfile(GprsProfile());
  for (int id : {kSessionEdit, kApnEdit, kLoginEdit, kPasswordEdit, kServerPortEdit}) {
    ClearMessages();
    Type(id, "12");
    EXPECT_EQ(Messages(), pages_test::Changes(1)) << id;
  }
}

}  // namespace
}  // namespace qv
