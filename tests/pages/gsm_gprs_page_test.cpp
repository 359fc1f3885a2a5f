// The GSM/GPRS page (dialog 207): template, load and save of every field,
// the order of the refusals and what each leaves stored, the session length,
// the PINs, the balance requests, the rules, model options and messages.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "edge_page_fixture.h"
#include "engine/profile_pin.h"
#include "engine/profile_text.h"
#include "page_fixture.h"
#include "pages/gsm_gprs_page.h"
#include "pages/page_factory.h"
#include "platform/codepage.h"
#include "resources/gsm_page_dialog.h"
#include "resources/st_pages_dialogs.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::gsm_page;
using pages_test::Changes;
using pages_test::SetField;

using Texts = std::vector<std::string>;

// Every field of the page away from its default; the texts in Windows-1251.
QVDRV_Profile_t GsmProfile(uint32_t seed = 207) {
  // The seed fills the rest of the profile, so a save that disturbs a byte outside this page's
  // fields shows up in the byte comparisons.
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  SetField(p.Apn1, "internet.example.ru");
  SetField(p.Login1, Utf8ToCp1251("абонент"));
  SetField(p.Password1, "secret-18-chars-ok");
  // This APN has 32 characters and the first password 18, the longest that the save accepts for
  // those fields.
  SetField(p.Apn2, "apn.second.example.com.with.32ch");
  SetField(p.Login2, "user2");
  SetField(p.Password2, Utf8ToCp1251("пароль"));
  p.GprsSession = 31;  // odd: shown as 15 minutes
  // A PIN is stored one digit to four bits from the top, the unused places filled with F: "1234"
  // becomes 0x1234FFFF, and "87654321" fills the word.
  EXPECT_TRUE(SetPin1(p, "1234"));
  EXPECT_TRUE(SetPin2(p, "87654321"));
  SetField(p.BalanceText1, "*100#");
  SetField(p.BalanceText2, Utf8ToCp1251("#баланс"));
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.KeepGprs = 1;
    f.DualSim = 1;
    // The choice is stored as the index in the combo, so 2 is the automatic switching.
    f.SimChoice = 2;
  });
  return p;
}

// One connection text of the first SIM card as UTF-8, so that the tests can compare it with plain
// literals. The kind picks the APN, the login or the password.
std::string Conn1(const QVDRV_Profile_t& p, int kind) {
  char text[kConnTextRoom] = {};
  GetConn1Text(kind, p, text);
  return Cp1251ToUtf8(text);
}

// The same for the second SIM card, whose texts have a getter of their own.
std::string Conn2(const QVDRV_Profile_t& p, int kind) {
  char text[kConnTextRoom] = {};
  GetConn2Text(kind, p, text);
  return Cp1251ToUtf8(text);
}

// EdgePageTest adds the tool tip reader that the layout test needs, and registers the program's
// icons before the page is made.
class GsmPage : public pages_test::EdgePageTest<CQV3Tab_GSM> {};

TEST(GsmPageTemplate, ControlsAndCaptions) {
  const DialogTemplate* tpl = FindPageTemplate(207);
  ASSERT_NE(tpl, nullptr);
  // Ids and texts are compared as one list in template order, so a control that is added, dropped
  // or moved fails the test.
  std::vector<std::pair<int, std::string>> controls;
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    controls.emplace_back(c->id, c->text);
    if (c->id == 1021) {
      EXPECT_EQ(c->limit, 8);
    }
    if (c->id == 1021 || c->id == 1028 || c->id == 1019) {
      EXPECT_TRUE(c->flags & style::Number) << c->id;
    }
    // The order of the items is part of the stored format, since their index is what the profile
    // keeps.
    if (c->id == kSimChoiceCombo) {
      EXPECT_EQ(c->items, (Texts{"SIM-карта 1", "SIM-карта 2", "Автоматическое переключение"}));
    }
  }
  EXPECT_EQ(controls, (std::vector<std::pair<int, std::string>>{
                          {1022, ""},
                          {1023, ""},
                          {1024, ""},
                          {1021, ""},
                          {1189, ""},
                          {1025, ""},
                          {1026, ""},
                          {1027, ""},
                          {1028, ""},
                          {1190, ""},
                          {1019, ""},
                          {1283, "При этом значении контроллер не будет устанавливать свзязь!"},
                          {1194, "Поддерживать максимально долго при активном TCP/IP соединении"},
                          {1172, "Работа с двумя SIM картами"},
                          {1272, "Выбор SIM карты:"},
                          {1271, ""},
                      }));
  // Both SIM groups carry the same six captions in the same order, so the list is inserted twice,
  // after the heading of each group.
  const Texts sim = {"Доступ в интернет",
                     "Точка доступа (APN): ",
                     "Логин для доступа в Интернет: ",
                     "Пароль для доступа в Интернет: ",
                     "PIN код SIM карты: ",
                     "Строка запроса баланса: "};
  Texts captions = {"SIM карта 1"};
  captions.insert(captions.end(), sim.begin(), sim.end());
  captions.push_back("SIM карта 2");
  captions.insert(captions.end(), sim.begin(), sim.end());
  // The last two captions here are also in the control list above: they have ids because the page
  // shows, hides or greys them.
  for (const char* t : {"Общие параметры GSM", "Длительность GPRS сессии: ", "минут",
                        "При этом значении контроллер не будет устанавливать свзязь!", "Выбор SIM карты:"})
    captions.push_back(t);
  EXPECT_EQ(pages_test::CaptionsOf(*tpl), captions);
}

TEST_F(GsmPage, AnUnchangedSaveGivesEveryByteBack) {
  // The odd session length (31 half-minutes) stays while its text is as loaded.
  for (uint32_t seed : {1u, 2u, 3u}) {
    const QVDRV_Profile_t p = GsmProfile(seed);
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed;
  }
  // Two values with no plain text or item of their own: a missing PIN, which shows as dashes, and
  // a SIM choice beyond the three items. Both must come back as they were stored.
  QVDRV_Profile_t p = GsmProfile();
  SetPin1(p, "");
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) { f.SimChoice = 3; });  // no item: -1 keeps 3
  QVDRV_Profile_t saved{};
  ASSERT_TRUE(LoadSave(p, saved));
  EXPECT_TRUE(pages_test::SameBytes(p, saved));
}

TEST_F(GsmPage, LoadShowsEveryField) {
  page.LoadFromProfile(GsmProfile());
  EXPECT_EQ(Text(kApnEdit[0]), "internet.example.ru");
  EXPECT_EQ(Text(kLoginEdit[0]), "абонент");
  EXPECT_EQ(Text(kPasswordEdit[0]), "secret-18-chars-ok");
  EXPECT_EQ(Text(kApnEdit[1]), "apn.second.example.com.with.32ch");
  EXPECT_EQ(Text(kPasswordEdit[1]), "пароль");
  // 31 half-minutes divided by two gives 15; the lost half-minute is why an unchanged text must
  // not be written back.
  EXPECT_EQ(Text(kSessionEdit), "15");
  EXPECT_EQ(Text(kPinEdit[0]), "1234");
  EXPECT_EQ(Text(kPinEdit[1]), "87654321");
  EXPECT_EQ(Text(kBalanceEdit[0]), "*100#");
  EXPECT_EQ(Text(kBalanceEdit[1]), "#баланс");
  EXPECT_TRUE(Checked(kKeepAliveCheck));
  EXPECT_TRUE(Checked(kDualSimCheck));
  EXPECT_EQ(Sel(kSimChoiceCombo), 2);
  EXPECT_FALSE(Shown(kNoLinkWarning));

  QVDRV_Profile_t p = GsmProfile();
  SetPin1(p, "");
  SetPin2(p, "");
  // Eight characters fill the field to its last byte, so the load has to stop at the field's size
  // and not look for a zero. A typed text of that length is refused by the save.
  SetField(p.BalanceText1, "12345678");  // no terminator: eight characters shown
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kPinEdit[0]), "---");
  EXPECT_EQ(Text(kPinEdit[1]), "---");
  EXPECT_EQ(Text(kBalanceEdit[0]), "12345678");
}

// A change of the page's controls, then the save's result and what it left.
struct SaveCase {
  // Names the case in the trace of a failure.
  const char* what;
  // Runs after the load, on the same fixture object as the test.
  std::function<void(GsmPage&)> edit;
  // What SaveToProfile has to return.
  bool ok;
  // Looks at the profile after the save, refused or not; null where the result alone matters.
  std::function<void(const QVDRV_Profile_t&)> check;
};

// The save writes field by field and returns false at the first text it refuses. What came before
// stays written and what follows stays untouched. The order is the SIM 1 texts, the SIM 2 texts,
// the session, the PINs, the balance requests and then the flags.
TEST_F(GsmPage, RefusalsInTheirOrderKeepWhatCameBefore) {
  // Lengths at a limit and just above it: 32 and 33 for an APN, 18 and 19 for a login or password.
  // The 21 is for the SIM 2 password, where 19 and 20 are not tried.
  const std::string s33(33, 'a'), s32(32, 'a'), s19(19, 'b'), s18(18, 'b'), s21(21, 'c');
  // Shared by the cases that are refused later than the SIM 1 texts: those three must already be
  // in the profile.
  const auto sim1Stored = [](const QVDRV_Profile_t& p) {
    EXPECT_EQ(Conn1(p, kConnApn), "new.apn");
    EXPECT_EQ(Conn1(p, kConnLogin), "new-login");
    EXPECT_EQ(Conn1(p, kConnPassword), "new-password");
  };
  // Valid new texts for SIM 1, so that a later refusal has something stored before it.
  const auto typeSim1 = [](GsmPage& t) {
    t.Type(kApnEdit[0], "new.apn");
    t.Type(kLoginEdit[0], "new-login");
    t.Type(kPasswordEdit[0], "new-password");
  };
  const SaveCase cases[] = {
      {"empty SIM 1 APN", [](GsmPage& t) { t.Type(kApnEdit[0], ""); }, false,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(Conn1(p, kConnApn), "internet.example.ru"); }},
      {"33-character SIM 1 APN", [&](GsmPage& t) { t.Type(kApnEdit[0], s33); }, false, nullptr},
      {"32-character SIM 1 APN", [&](GsmPage& t) { t.Type(kApnEdit[0], s32); }, true,
       [&](const QVDRV_Profile_t& p) { EXPECT_EQ(Conn1(p, kConnApn), s32); }},
      {"19-character SIM 1 login after the APN",
       [&](GsmPage& t) {
         // The APN is valid and comes first, so it is stored although the login then refuses the
         // save.
         t.Type(kApnEdit[0], "new.apn");
         t.Type(kLoginEdit[0], s19);
       },
       false, [](const QVDRV_Profile_t& p) { EXPECT_EQ(Conn1(p, kConnApn), "new.apn"); }},
      {"18 Cyrillic letters are 18 bytes", [](GsmPage& t) { t.Type(kLoginEdit[0], "абвгдеёжзийклмнопр"); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(Conn1(p, kConnLogin), "абвгдеёжзийклмнопр"); }},
      {"19-character SIM 1 password", [&](GsmPage& t) { t.Type(kPasswordEdit[0], s19); }, false, nullptr},
      {"empty SIM 2 APN", [](GsmPage& t) { t.Type(kApnEdit[1], ""); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(Conn2(p, kConnApn), ""); }},
      {"33-character SIM 2 APN", [&](GsmPage& t) { t.Type(kApnEdit[1], s33); }, false, nullptr},
      {"21-character SIM 2 password after every SIM 1 field",
       [&](GsmPage& t) {
         // The refusal comes from the last SIM 2 text typed here, after the three SIM 1 texts have
         // been written.
         typeSim1(t);
         t.Type(kPasswordEdit[1], s21);
       },
       false, sim1Stored},
      {"19-character SIM 2 login", [&](GsmPage& t) { t.Type(kLoginEdit[1], s19); }, false, nullptr},
      {"18-character SIM 2 password", [&](GsmPage& t) { t.Type(kPasswordEdit[1], s18); }, true,
       [&](const QVDRV_Profile_t& p) { EXPECT_EQ(Conn2(p, kConnPassword), s18); }},
      {"a session of 32768 minutes does not fit 16 bits of half-minutes",
       [&](GsmPage& t) {
         typeSim1(t);
         // 32768 minutes are 65536 half-minutes, one more than 16 bits hold; 32767 minutes give
         // 65534 and pass in the next case.
         t.Type(kSessionEdit, "32768");
         // The click clears the box. That KeepGprs is still 1 afterwards shows that the refusal
         // came before the flags were written.
         t.Click(kKeepAliveCheck);
       },
       false,
       [&](const QVDRV_Profile_t& p) {
         sim1Stored(p);
         EXPECT_EQ(p.GprsSession, 31);
         EXPECT_EQ(pages_test::FlagsOf(p).KeepGprs, 1);
       }},
      {"32767 minutes", [](GsmPage& t) { t.Type(kSessionEdit, "32767"); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.GprsSession, 65534); }},
      {"15 minutes", [](GsmPage& t) { t.Type(kSessionEdit, "15"); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.GprsSession, 31); }},  // the loaded text: kept
      {"14 minutes", [](GsmPage& t) { t.Type(kSessionEdit, "14"); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.GprsSession, 28); }},
      {"no session", [](GsmPage& t) { t.Type(kSessionEdit, ""); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.GprsSession, 0); }},
      {"cleared PIN removes it", [](GsmPage& t) { t.Type(kPinEdit[0], ""); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.Pin1, kNoPin); }},
      {"new PIN", [](GsmPage& t) { t.Type(kPinEdit[1], "0000"); }, true,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.Pin2, 0x0000FFFFu); }},
      {"nine-digit SIM 2 PIN after the session",
       [](GsmPage& t) {
         // 7 minutes are stored as 14 before the nine digits, one more than a PIN has room for,
         // stop the save.
         t.Type(kSessionEdit, "7");
         t.Type(kPinEdit[1], "123456789");
       },
       false,
       [](const QVDRV_Profile_t& p) {
         EXPECT_EQ(p.GprsSession, 14);
         // The refused PIN leaves the loaded one in place.
         EXPECT_EQ(p.Pin2, 0x87654321u);
       }},
      {"a PIN of dashes and digits", [](GsmPage& t) { t.Type(kPinEdit[0], "---1"); }, false,
       [](const QVDRV_Profile_t& p) { EXPECT_EQ(p.Pin1, 0x1234FFFFu); }},
      {"eight-character balance request after the PINs",
       [](GsmPage& t) {
         // Two digits leave six filler places: "42" becomes 0x42FFFFFF. It is stored before the
         // balance request is refused.
         t.Type(kPinEdit[0], "42");
         t.Type(kBalanceEdit[0], "12345678");
       },
       false,
       [](const QVDRV_Profile_t& p) {
         EXPECT_EQ(p.Pin1, 0x42FFFFFFu);
         EXPECT_STREQ(p.BalanceText1, "*100#");
       }},
      {"five-character balance request",
       [](GsmPage& t) {
         t.Type(kBalanceEdit[0], "*105#");
         // Seven characters are the longest request, since the eighth byte has to hold the
         // terminating zero.
         t.Type(kBalanceEdit[1], "1234567");
       },
       true,
       [](const QVDRV_Profile_t& p) {
         // The comparison covers the whole field: a shorter text must also clear the bytes left
         // over behind it.
         EXPECT_EQ(std::memcmp(p.BalanceText1, "*105#\0\0\0", 8), 0);
         EXPECT_EQ(std::memcmp(p.BalanceText2, "1234567\0", 8), 0);
       }},
      {"Cyrillic balance counts bytes", [](GsmPage& t) { t.Type(kBalanceEdit[1], "баланс!!"); }, false, nullptr},
      {"an eight-character SIM 2 balance after SIM 1's",
       [](GsmPage& t) {
         // SIM 1's request is valid and written first; the eight characters for SIM 2 then stop
         // the save.
         t.Type(kBalanceEdit[0], "#7#");
         t.Type(kBalanceEdit[1], "#1234567");
         // Choosing another item makes a flag write visible: the stored choice would turn from 2
         // to 0.
         t.Choose(kSimChoiceCombo, 0);
       },
       false,
       [](const QVDRV_Profile_t& p) {
         EXPECT_STREQ(p.BalanceText1, "#7#");
         EXPECT_EQ(pages_test::FlagsOf(p).SimChoice, 2);  // the flags come last
       }},
  };
  // One page serves all the cases, so each begins with a fresh load that undoes the edits of the
  // one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QVDRV_Profile_t p = GsmProfile();
    page.LoadFromProfile(p);
    c.edit(*this);
    // The save starts from a copy of the loaded profile, so a field that it does not reach keeps
    // its loaded value.
    QVDRV_Profile_t saved = p;
    EXPECT_EQ(page.SaveToProfile(saved), c.ok);
    if (c.check) c.check(saved);
  }
}

TEST_F(GsmPage, ALoadedPinShownAsDashesIsKept) {
  QVDRV_Profile_t p = GsmProfile();
  // No decimal digit at all, so the edit shows dashes as for a missing PIN.
  p.Pin2 = 0xFFFFFFFF;
  page.LoadFromProfile(p);
  ASSERT_EQ(Text(kPinEdit[1]), "---");
  // The profile now differs from the loaded one. An unchanged edit must skip the field, not write
  // back the value remembered from the load.
  p.Pin2 = 0x5555FFFF;  // what a save meets is left as it is
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(p.Pin2, 0x5555FFFFu);
}

TEST_F(GsmPage, StoredValuesTheEditsCannotShowStayUntilTheUserChangesThem) {
  QVDRV_Profile_t p = GsmProfile();
  // Reading stops at the first place that is not a decimal digit: 8, then E.
  p.Pin1 = 0x8E81973E;  // a digit 14: shown as "8"
  // Here the D follows 0 and 3, so this PIN cannot be rebuilt from its text either.
  p.Pin2 = 0x03D71684;
  // A trip through the edit's text would lose such a byte, so the save must leave the field alone
  // while the edit is unchanged.
  p.Apn2[3] = '\x98';  // no character of the code page
  p.BalanceText2[1] = '\x98';
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kPinEdit[0]), "8");
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_TRUE(pages_test::SameBytes(saved, p));
  Type(kPinEdit[0], "8");  // typed again as shown: nothing changed
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.Pin1, 0x8E81973Eu);
  // A text that differs from the loaded one replaces the whole PIN: "81" gives 0x81FFFFFF and
  // nothing of the old places remains.
  Type(kPinEdit[0], "81");
  Type(kApnEdit[1], "apn2");
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(saved.Pin1, 0x81FFFFFFu);
  // The fields not typed into keep their odd bytes, even in a save that writes their neighbours.
  EXPECT_EQ(saved.Pin2, 0x03D71684u);
  EXPECT_EQ(Conn2(saved, kConnApn), "apn2");
  EXPECT_EQ(std::memcmp(saved.BalanceText2, p.BalanceText2, sizeof p.BalanceText2), 0);
}

TEST_F(GsmPage, SessionLengthAndItsWarning) {
  QVDRV_Profile_t p = GsmProfile();
  // A session of zero is valid; the page only warns that there will be no link.
  p.GprsSession = 0;
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kSessionEdit), "0");
  EXPECT_TRUE(Shown(kNoLinkWarning));
  EXPECT_EQ(TextColor(kNoLinkWarning), RGB(220, 0, 0));
  Type(kSessionEdit, "15");
  EXPECT_FALSE(Shown(kNoLinkWarning));
  ASSERT_TRUE(page.SaveToProfile(p));
  // 15 minutes are 30 half-minutes here, not 31 as in the other tests, because the text was
  // changed from "0" and is computed anew.
  EXPECT_EQ(p.GprsSession, 30);
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kSessionEdit), "15");
  // An empty text and one that is no number count as zero for the warning, which follows each edit
  // without a save.
  Type(kSessionEdit, "");
  EXPECT_TRUE(Shown(kNoLinkWarning));
  Type(kSessionEdit, "x");
  EXPECT_TRUE(Shown(kNoLinkWarning));
}

TEST_F(GsmPage, TheDualSimBoxGatesTheSimChoice) {
  page.LoadFromProfile(GsmProfile());
  EXPECT_TRUE(Enabled(kSimChoiceCaption));
  EXPECT_TRUE(Enabled(kSimChoiceCombo));
  // The loaded profile has dual SIM on, so this click turns it off.
  Click(kDualSimCheck);
  EXPECT_FALSE(Enabled(kSimChoiceCaption));
  EXPECT_FALSE(Enabled(kSimChoiceCombo));
  // A profile with dual SIM still on, so that the 0 read below must come from the save.
  QVDRV_Profile_t p = GsmProfile();
  ASSERT_TRUE(page.SaveToProfile(p));
  EXPECT_EQ(pages_test::FlagsOf(p).DualSim, 0);
  EXPECT_EQ(pages_test::FlagsOf(p).SimChoice, 2);  // kept while greyed
}

TEST_F(GsmPage, ModelOptionSequences) {
  page.LoadFromProfile(GsmProfile());
  // What flag b greys: the second SIM card's edits, the dual-SIM box, the caption of the choice
  // and the warning. The combo 1271 is not among them.
  const std::vector<int> sim2 = {1025, 1026, 1027, 1028, 1190, 1172, 1272, 1283};
  // The ids are tried with those of sim2 in the same order, because the vectors are compared
  // element by element. The others must stay enabled.
  const auto greyed = [&] {
    std::vector<int> out;
    for (int id : {1022, 1023, 1024, 1021, 1189, 1025, 1026, 1027, 1028, 1190, 1172, 1272, 1283, 1271, 1019, 1194})
      if (!Enabled(id)) out.push_back(id);
    return out;
  };
  // The steps run on one page, each from the state the last one left, so a flag that is not undone
  // shows in the next step. Flag a alone greys nothing here.
  struct Step {
    int a, b;
    std::vector<int> greyed;
  } steps[] = {{0, 1, sim2}, {1, 0, {}}, {1, 1, sim2}, {0, 0, {}}, {1, 0, {}}};
  for (const auto& s : steps) {
    page.SetModelOptions(s.a, s.b);
    EXPECT_EQ(greyed(), s.greyed) << s.a << s.b;
  }
  // The dual-SIM rule keeps the caption greyed under flag b.
  page.SetModelOptions(0, 1);
  // The load applies the dual-SIM rule again. This profile has dual SIM on, which without flag b
  // would enable the caption.
  page.LoadFromProfile(GsmProfile());
  EXPECT_FALSE(Enabled(kSimChoiceCaption));
  EXPECT_TRUE(Enabled(kSimChoiceCombo));
  // The same values again change nothing.
  EnableWindow(GetDlgItem(h, 1025), true);
  // The edit was enabled by hand; it would be greyed again if equal values were not skipped.
  page.SetModelOptions(0, 1);
  EXPECT_TRUE(Enabled(1025));
}

// A layout without the second SIM card's texts, PIN and balance request
// holds those edits disabled with the tooltip that says so; the ST layouts
// carry them, but not the flag word of dual SIM and the choice.
TEST_F(GsmPage, LayoutsWithoutTheSecondSimHoldItsEditsDisabled) {
  const std::vector<int> texts = {1025, 1026, 1027, 1028, 1190};
  // The type and fw decide together: type 5 carries the texts from 104 but not at 103, while type
  // 3 lacks them even at 112. sim2 and dualSim are separate, as 7/107 has the one without the
  // other.
  const struct {
    uint8_t type;
    uint32_t fw;
    bool sim2, dualSim;
  } layouts[] = {{3, 104, false, true}, {4, 105, false, true}, {5, 103, false, true},
                 {5, 104, true, true},  {7, 107, true, false}, {3, 112, false, true}};
  page.LoadFromProfile(GsmProfile());
  for (const auto& l : layouts) {
    SCOPED_TRACE(std::to_string(l.type) + "/" + std::to_string(l.fw));
    pages_test::ApplyLayout(page, l.type, l.fw);
    for (int id : texts) {
      EXPECT_EQ(Enabled(id), l.sim2) << id;
      EXPECT_EQ(ToolTip(id), l.sim2 ? "" : resources::kNotKeptByControllerTip) << id;
    }
    EXPECT_EQ(Enabled(1172), l.dualSim);
    // The first SIM card's edits are not touched by any of these layouts.
    EXPECT_TRUE(Enabled(1022));
  }
  // Flag b greys them while they are held, and still after the release.
  page.SetModelOptions(0, 1);
  // The last layout still holds the edits here, so two reasons grey them at once. Releasing one
  // must not enable them while the other stands; clearing flag b then does.
  page.SetCarried(nullptr);
  for (int id : texts) EXPECT_FALSE(Enabled(id)) << id;
  page.SetModelOptions(0, 0);
  for (int id : texts) EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(GsmPage, TheMessagesAtNotifyWnd) {
  page.LoadFromProfile(GsmProfile());
  // Ten text edits, the session edit and the dual-SIM rule.
  EXPECT_EQ(Messages(), Changes(12));
  // Built as a list of named actions, so that a failure can tell which control sent too few or too
  // many messages.
  std::vector<std::pair<std::string, std::function<void()>>> actions;
  for (int id : {1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1189, 1190, 1019})
    actions.emplace_back("edit " + std::to_string(id), [this, id] { Type(id, "1"); });
  actions.emplace_back("SIM choice", [this] { Choose(kSimChoiceCombo, 1); });
  // The click also greys or enables the SIM choice, and that must not add a second message.
  actions.emplace_back("dual SIM", [this] { Click(kDualSimCheck); });
  actions.emplace_back("keep-alive", [this] { Click(kKeepAliveCheck); });
  // The load's twelve messages were compared above; from here on one user action has to give
  // exactly one.
  ExpectOneChangeEach(actions);
}

}  // namespace
}  // namespace qv
