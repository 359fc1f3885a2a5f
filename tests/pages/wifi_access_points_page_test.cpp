// The WiFi access points page (dialog 211): template, load and save of the
// two access points and the open-network box, the order of the refusals and
// what each leaves stored, the enabling rules and the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/profile_text.h"
#include "page_fixture.h"
#include "pages/wifi_access_points_page.h"
#include "platform/codepage.h"
#include "resources/access_points_page_dialog.h"
#include "resources/dialogs.h"
#include "template_checks.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::access_points_page;
using pages_test::Changes;
using pages_test::SetField;

// Both access points filled; the texts in Windows-1251, a byte the code page
// has no character for (0x98) and bytes behind a terminator included.
QVDRV_Profile_t WifiProfile(uint32_t seed = 211) {
  QVDRV_Profile_t p = pages_test::SeededProfile(seed);
  SetField(p.Ssid1, Utf8ToCp1251("Офис-сеть"));
  // The explicit length of 5 keeps the terminator and the four letters behind it; built from the
  // bare literal, the string would end at once. The key field then holds 4 letters, a zero and
  // leftovers that a load must not show and an unchanged save must not wipe.
  SetField(p.WifiKey1, Utf8ToCp1251("ключ") + std::string("\0junk", 5));
  // 0x98 cannot survive a round trip through the shown text: it loads as U+FFFD, which has no
  // Windows-1251 byte. The unchanged save below can only give it back if the page keeps the stored
  // bytes of a text nobody edited.
  SetField(p.Ssid2,
           "guest\x98"
           "net");
  SetField(p.WifiKey2, "k2-19-characters-ok");
  // One point in use and the other not, so that a single load shows both the enabled and the
  // greyed state.
  pages_test::EditFlags(p, [](QVDRV_Flags_t& f) {
    f.WifiUseAp1 = 1;
    f.WifiUseAp2 = 0;
    f.WifiOpenNetworks = 1;
  });
  return p;
}

// Reads a stored text back through the engine's own readers instead of the page, so a test sees
// what the profile holds and not what an edit shows. Set 1 is the first access point, any other
// value the second; kind picks the SSID or the key. The result is converted to UTF-8 to compare
// with the literals here.
std::string Conn(const QVDRV_Profile_t& p, int set, int kind) {
  char text[kConnTextRoom] = {};
  if (set == 1)
    GetConn1Text(kind, p, text);
  else
    GetConn2Text(kind, p, text);
  return Cp1251ToUtf8(text);
}

TEST(AccessPointsPageTemplate, CarriesEveryIdAndCaption) {
  const DialogTemplate& tpl = resources::AccessPointsPageDialog();
  pages_test::ExpectPageDialog<CQVWifiTab_GSM>(tpl, 211, "WiFi");
  EXPECT_TRUE(tpl.style & dialog_style::Child);
  EXPECT_EQ(pages_test::CaptionsOf(tpl),
            (std::vector<std::string>{"Точка доступа 1", "Идентификатор сети (SSID): ", "Пароль: ", "Точка доступа 2",
                                      "Идентификатор сети (SSID): ", "Пароль: "}));
  struct Want {
    int id;
    ControlKind kind;
    const char* text;
  } wants[] = {
      {1173, ControlKind::Check, "Подключаться к точке доступа:"},
      {1022, ControlKind::Edit, ""},
      {1024, ControlKind::Edit, ""},
      {1175, ControlKind::Check, "Подключаться к точке доступа:"},
      {1025, ControlKind::Edit, ""},
      {1027, ControlKind::Edit, ""},
      {1172, ControlKind::Check, "Подключаться к открытым сетям"},
  };
  const auto controls = ControlsOf(tpl);
  // Fatal on purpose: the loop below indexes wants by the position of each control, so a longer
  // list would read past the table. The comparison also fixes the order of the controls, not only
  // their presence.
  ASSERT_EQ(controls.size(), std::size(wants));
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i]->id, wants[i].id);
    EXPECT_EQ(controls[i]->kind, wants[i].kind) << wants[i].id;
    EXPECT_EQ(controls[i]->text, wants[i].text) << wants[i].id;
    EXPECT_EQ(controls[i]->limit, 0) << wants[i].id;  // the limits act on save
    EXPECT_EQ(controls[i]->flags & (style::Manual | style::ThreeState), 0u) << wants[i].id;
  }
}

using AccessPointsPage = pages_test::PageTest<CQVWifiTab_GSM>;

// A byte comparison, so it also covers what the edits cannot show: the bytes behind the terminator
// of key 1 and the 0x98 in SSID 2. Unlike a comparison of texts, it fails if a save rewrites or
// pads a field that was not touched.
TEST_F(AccessPointsPage, AnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const QVDRV_Profile_t p = WifiProfile(seed);
    QVDRV_Profile_t saved{};
    ASSERT_TRUE(LoadSave(p, saved)) << seed;
    EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed;
  }
}

TEST_F(AccessPointsPage, LoadShowsEveryFieldAndGreysAnUnusedPoint) {
  // Whatever the state before: all enabled by a first profile.
  QVDRV_Profile_t both = WifiProfile();
  // Point 2 is enabled first, so its greyed edits after the second load prove that a load sets the
  // state both ways and does not just leave what creation gave.
  pages_test::EditFlags(both, [](QVDRV_Flags_t& f) { f.WifiUseAp2 = 1; });
  page.LoadFromProfile(both);
  EXPECT_TRUE(Enabled(kSsidEdit[1]));

  page.LoadFromProfile(WifiProfile());
  EXPECT_EQ(Text(kSsidEdit[0]), "Офис-сеть");
  EXPECT_EQ(Text(kKeyEdit[0]), "ключ");
  // EF BF BD is U+FFFD in UTF-8, the replacement for the stored 0x98.
  EXPECT_EQ(Text(kSsidEdit[1]), "guest\xEF\xBF\xBDnet");
  EXPECT_EQ(Text(kKeyEdit[1]), "k2-19-characters-ok");
  EXPECT_TRUE(Checked(kUseCheck[0]));
  EXPECT_FALSE(Checked(kUseCheck[1]));
  EXPECT_TRUE(Checked(kOpenNetworksCheck));
  EXPECT_TRUE(Enabled(kSsidEdit[0]));
  EXPECT_TRUE(Enabled(kKeyEdit[0]));
  EXPECT_FALSE(Enabled(kSsidEdit[1]));
  EXPECT_FALSE(Enabled(kKeyEdit[1]));
}

TEST_F(AccessPointsPage, TypedTextsAndChecksAreStored) {
  const QVDRV_Profile_t p = WifiProfile();
  page.LoadFromProfile(p);
  Type(kSsidEdit[0], std::string(32, 'S'));  // the whole field, no terminator
  // In UTF-8 this text takes 33 bytes, 14 Cyrillic letters of two bytes and 5 others, but only 19
  // in Windows-1251. It is accepted because the limit counts the stored bytes.
  Type(kKeyEdit[0], "пароль-на-19-знаков");  // 19 characters
  Click(kUseCheck[1]);                       // enables point 2
  Type(kSsidEdit[1], "");
  Type(kKeyEdit[1], "");
  Click(kOpenNetworksCheck);
  Click(kUseCheck[0]);  // unticked: the texts stay and are saved
  EXPECT_FALSE(Enabled(kSsidEdit[0]));
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(Conn(saved, 1, kConnSsid), std::string(32, 'S'));
  EXPECT_EQ(Conn(saved, 1, kConnWifiKey), "пароль-на-19-знаков");
  EXPECT_EQ(Conn(saved, 2, kConnSsid), "");
  EXPECT_EQ(Conn(saved, 2, kConnWifiKey), "");
  const QVDRV_Flags_t flags = pages_test::FlagsOf(saved);
  // The loaded flags were 1, 0, 1 and each box was clicked once, so all three must come back
  // inverted.
  EXPECT_EQ(flags.WifiUseAp1, 0);
  EXPECT_EQ(flags.WifiUseAp2, 1);
  EXPECT_EQ(flags.WifiOpenNetworks, 0);
  // Shown whole after the next load.
  page.LoadFromProfile(saved);
  EXPECT_EQ(Text(kSsidEdit[0]), std::string(32, 'S'));
  EXPECT_EQ(Text(kKeyEdit[0]), "пароль-на-19-знаков");
}

TEST_F(AccessPointsPage, RefusalsComeInOrderAndKeepWhatWasStoredBefore) {
  // A storedBefore of -1 marks the case that must be saved. For the others it is the index of the
  // refused field in the order SSID 1, key 1, SSID 2, key 2, which is also the order in which the
  // save writes them.
  struct Case {
    const char* what;
    int edit;
    std::string text;
    // Fields stored before the refusal: SSID 1, key 1, SSID 2.
    int storedBefore;
  } cases[] = {
      {"SSID 1 of 33", kSsidEdit[0], std::string(33, 'a'), 0},
      {"key 1 of 20", kKeyEdit[0], std::string(20, 'b'), 1},
      {"SSID 2 of 33", kSsidEdit[1], std::string(33, 'c'), 2},
      {"key 2 of 20", kKeyEdit[1], std::string(20, 'd'), 3},
      {"key 2 of 10 Cyrillic, 20 bytes in UTF-8", kKeyEdit[1], "ключключкл", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QVDRV_Profile_t p = WifiProfile();
    page.LoadFromProfile(p);
    const int typed[] = {kSsidEdit[0], kKeyEdit[0], kSsidEdit[1], kKeyEdit[1]};
    // Every field gets a new valid text first, so each one differs from the profile and shows
    // whether the save reached it. Point 2 is not ticked here, yet its lengths are still checked.
    for (int id : typed) Type(id, "new");
    Type(c.edit, c.text);
    Click(kOpenNetworksCheck);
    Click(kUseCheck[0]);
    QVDRV_Profile_t saved = p;
    const bool ok = page.SaveToProfile(saved);
    EXPECT_EQ(ok, c.storedBefore < 0);
    const std::string got[] = {Conn(saved, 1, kConnSsid), Conn(saved, 1, kConnWifiKey), Conn(saved, 2, kConnSsid),
                               Conn(saved, 2, kConnWifiKey)};
    const std::string before[] = {Conn(p, 1, kConnSsid), Conn(p, 1, kConnWifiKey), Conn(p, 2, kConnSsid),
                                  Conn(p, 2, kConnWifiKey)};
    // For "SSID 2 of 33" storedBefore is 2: fields 0 and 1 hold "new", field 2 keeps its loaded
    // text because it was refused, and field 3 keeps its own because the save stopped before it.
    for (int i = 0; i < 4; ++i) {
      if (typed[i] == c.edit && !ok)
        EXPECT_EQ(got[i], before[i]) << i;  // the refused field is unchanged
      else if (ok || i < c.storedBefore)
        EXPECT_EQ(got[i], typed[i] == c.edit ? c.text : "new") << i;
      else
        EXPECT_EQ(got[i], before[i]) << i;
    }
    // The checks are packed only at the end.
    const QVDRV_Flags_t flags = pages_test::FlagsOf(saved);
    EXPECT_EQ(flags.WifiOpenNetworks, ok ? 0 : 1);
    EXPECT_EQ(flags.WifiUseAp1, ok ? 0 : 1);
  }
}

TEST_F(AccessPointsPage, AStoredKeyTheControllerCannotTakeIsRefusedEvenUnchanged) {
  QVDRV_Profile_t p = WifiProfile();
  SetField(p.WifiKey2, std::string(20, 'k'));  // from a file: all 20 bytes, no terminator
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(kKeyEdit[1]), std::string(20, 'k'));
  // The refusal hits the last of the four texts, so the three before it have already been written,
  // with the bytes they had. That is why the whole profile can still be compared as equal.
  QVDRV_Profile_t saved = p;
  EXPECT_FALSE(page.SaveToProfile(saved));
  EXPECT_TRUE(pages_test::SameBytes(p, saved));  // both SSIDs and key 1 as loaded
  Type(kKeyEdit[1], std::string(19, 'k'));
  EXPECT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(Conn(saved, 2, kConnWifiKey), std::string(19, 'k'));
}

TEST_F(AccessPointsPage, TheMessagesAtNotifyWnd) {
  page.LoadFromProfile(WifiProfile());
  // Only the edits report while a load fills them; the three boxes it sets add nothing to the
  // count.
  EXPECT_EQ(Messages(), Changes(4));  // the four texts the load shows
  for (int id : {kSsidEdit[0], kKeyEdit[0], kSsidEdit[1], kKeyEdit[1]}) {
    ClearMessages();
    Type(id, "x");
    EXPECT_EQ(Messages(), Changes(1)) << id;
  }
  for (int id : {kUseCheck[0], kUseCheck[1], kOpenNetworksCheck}) {
    ClearMessages();
    Click(id);
    EXPECT_EQ(Messages(), Changes(1)) << id;
  }
  ClearMessages();
  // Switching the model option there and back must not mark the profile as changed.
  page.SetModelOptions(1);
  page.SetModelOptions(0);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace qv
