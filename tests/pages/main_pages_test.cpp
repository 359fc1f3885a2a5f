// The "Общие" pages of the oldest model (132) and of the GSM and ST models
// (191): templates, loads and saves, setters, buttons and the pre-sale file.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/app_settings.h"
#include "common/profile_file.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "engine/profile_pin.h"
#include "hosted_page.h"
#include "link/password_change_dialog.h"
#include "page_fixture.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/page_factory.h"
#include "pages/page_helpers.h"
#include "pages/wifi_main_page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "platform/window_registry.h"
#include "raw_profile.h"
#include "resources/identity_dialogs.h"
#include "resources/main_pages.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "template_checks.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources;
using pages_test::Bytes;
using pages_test::FlagsOf;
using test::TempFolder;

// A profile with every byte drawn from seed and a valid PIN.
QVDRV_Profile_t SeededProfile(uint32_t seed) {
  // A random PIN word could contain nibbles that are no digits, and the page would then show just
  // part of it. A known PIN keeps that case out of the tests that are not about it. EXPECT is used
  // because ASSERT cannot leave a function that returns a value.
  QVDRV_Profile_t p = pages_test::RandomBytes(seed);
  EXPECT_TRUE(SetPin1(p, "1234"));
  return p;
}

// The profile as an unchanged save gives it back: the battery value 2 reads
// as "always" and is saved as 0; the converters' own normalisations (output
// modes 11..15 as 0, both places of the ExtFlags fields equal) apply.
// What an unchanged save makes of p: the flag words through the flag record
// (their bits without a field of it become 0), nothing else.
QVDRV_Profile_t Normalised(QVDRV_Profile_t p) {
  // The edit is empty on purpose: unpacking the flag words and packing them again is what brings
  // about the change.
  pages_test::EditFlags(p, [](QVDRV_Flags_t&) {});
  return p;
}

uint8_t FlagByte(const QVDRV_Profile_t& p, size_t index) {
  const QVDRV_Flags_t flags = FlagsOf(p);
  // Reads a byte of the unpacked flag record, which lets a test pin the position of a field
  // without using its name. The index must be below the size of the record.
  return reinterpret_cast<const uint8_t*>(&flags)[index];
}

// A page inside a host window, its NotifyWnd a recording window, its
// program folder a temporary one.
template <class PageClass>
class MainPageTest : public pages_test::HostedPage<PageClass> {
 public:
  using Hosted = pages_test::HostedPage<PageClass>;
  using Hosted::Page;
  void SetUp() override {
    // Set before the base makes the page, because the page takes its settings from the program
    // folder while it is being made. Otherwise it would work on a folder outside the test.
    setenv("QV_PROGRAM_DIR", folder_.Path().c_str(), 1);
    Hosted::SetUp();
  }
  void TearDown() override {
    // The page goes first, while the variable still points at the temporary folder.
    Hosted::TearDown();
    unsetenv("QV_PROGRAM_DIR");
  }

  // A grey box counts as not checked here.
  bool Checked(int id) const { return IsDlgButtonChecked(Page(), id) == BST_CHECKED; }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(Page(), id)); }
  // Looks at the control's own visible style, so the answer does not depend on whether the host
  // window is on the screen.
  bool Shown(int id) const { return HasVisibleStyle(GetDlgItem(Page(), id)); }
  // What the user does: a click on the control's widget.
  void Click(int id) {
    // The dynamic cast gives null when the id belongs to something other than a button, and the
    // check then names the id. The assertion leaves this helper but not the test that called it.
    auto* button = dynamic_cast<QAbstractButton*>(detail::WidgetOf(GetDlgItem(Page(), id)));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  // The pre-sale button sends its one request to the main dialog.
  void ExpectThePresaleButtonAsks() {
    Click(kPresaleButton);
    const auto records = this->main_.Records();
    // Expects the recorder to be empty beforehand, so a caller may only have done things that send
    // nothing. A single record also shows that the button does not mark the profile as modified.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].msg, WM_QV_PRESALE);
    EXPECT_EQ(records[0].wParam, 0u);
    EXPECT_EQ(records[0].lParam, 0);
  }
  // Load, then a save into a copy of the loaded profile.
  QVDRV_Profile_t LoadAndSave(const QVDRV_Profile_t& in, bool* saved = nullptr) {
    EXPECT_TRUE(this->page_->LoadFromProfile(in));
    // The save writes into a copy, so what the page does not own keeps its loaded value and the
    // whole record can be compared.
    QVDRV_Profile_t out = in;
    const bool ok = this->page_->SaveToProfile(out);
    if (saved) *saved = ok;
    return out;
  }

  // Outlives TearDown, so the folder is still there while the page is being destroyed.
  TempFolder folder_;
};

using OldestMainPage = MainPageTest<CTab1_Main>;
using GsmMainPage = MainPageTest<CQV3Tab1_Main>;
using WifiMainPage = MainPageTest<CQVWifiTab1_Main>;

TEST(MainPageTemplates, CarryEveryGroupIdCaptionAndItem) {
  const DialogTemplate& oldest = OldestMainPageDialog();
  const DialogTemplate& gsm = GsmMainPageDialog();
  pages_test::ExpectChildDialog(oldest, 132, 332, 254);
  pages_test::ExpectChildDialog(gsm, 191, 458, 254);

  const std::string freeze = "\"Замораживать\" координаты при отсутствии движения";
  // The whole list is compared in template order, so an extra, absent or moved text fails as well
  // as a changed one.
  EXPECT_EQ(pages_test::TextsOf(oldest),
            (std::vector<std::string>{"Идентификационный номер контроллера", "Текущий ID: ", "Изменить",
                                      "Доступ к контроллеру", "Доступ к контроллеру защищен (не защищен) паролем",
                                      "Установить пароль", "Общие параметры GSM",
                                      "PIN код установленной SIM карты: ", "Заряд встроенного аккумулятора", "Всегда",
                                      "Только если напряжение сигнала зажигания больше 2 В",
                                      "Только если напряжение сигнала зажигания меньше 0,5 В", "Датчик движения",
                                      freeze, "Рабочая навигационная система", "ГЛОНАСС + GPS", "ГЛОНАСС", "GPS"}));
  EXPECT_EQ(pages_test::TextsOf(gsm),
            (std::vector<std::string>{"Идентификационный номер контроллера",
                                      "Текущий ID: ",
                                      "Изменить",
                                      "Доступ к контроллеру",
                                      "Доступ к контроллеру защищен (не защищен) паролем",
                                      "Установить пароль",
                                      "Заряд встроенного аккумулятора",
                                      "Всегда",
                                      "Только если напряжение сигнала зажигания больше 2 В",
                                      "Только если напряжение сигнала зажигания меньше 0,5 В",
                                      "Рабочая навигационная система",
                                      "ГЛОНАСС + GPS",
                                      "ГЛОНАСС",
                                      "GPS",
                                      "Заморозка координат",
                                      freeze,
                                      "\"Замораживать\" координаты, когда сигнал \"Зажигание\"",
                                      "Датчик движения",
                                      "Фильтр остановок:",
                                      "Предпродажная подготовка",
                                      "Профиль:",
                                      "...",
                                      "Установить"}));

  const ControlTemplate* stopFilter = pages_test::TemplateControl(gsm, kStopFilterCombo);
  ASSERT_NE(stopFilter, nullptr);
  // "10 с" with the Cyrillic letter (D1 81), the others with a Latin c.
  EXPECT_EQ(stopFilter->items, (std::vector<std::string>{"10 \xD1\x81", "30 c", "60 c", "180 c"}));
  EXPECT_EQ(pages_test::TemplateControl(gsm, kFreezeIgnitionLevelCombo)->items,
            (std::vector<std::string>{"меньше 0,5 В", "больше 2 В"}));

  const ControlTemplate* pin = pages_test::TemplateControl(oldest, kPinEdit);
  ASSERT_NE(pin, nullptr);
  EXPECT_TRUE(pin->flags & style::Number);
  // The PIN word has 32 bits and holds one digit in four of them, which leaves room for eight.
  EXPECT_EQ(pin->limit, 8);
  for (const DialogTemplate* tpl : {&oldest, &gsm}) {
    EXPECT_TRUE(pages_test::TemplateControl(*tpl, kIdEdit)->flags & style::ReadOnly);
    // Both buttons start grey and stay so until EnableLinkControls opens them.
    EXPECT_TRUE(pages_test::TemplateControl(*tpl, kPasswordButton)->flags & style::Disabled);
    EXPECT_TRUE(pages_test::TemplateControl(*tpl, kChangeIdButton)->flags & style::Disabled);
    // A group start separates the two sets of radio buttons. Without it a choice of navigation
    // system would clear the battery choice.
    EXPECT_TRUE(pages_test::TemplateControl(*tpl, kBatteryAlwaysRadio)->flags & style::GroupStart);
    EXPECT_TRUE(pages_test::TemplateControl(*tpl, kNavGlonassGpsRadio)->flags & style::GroupStart);
    EXPECT_EQ(pages_test::TemplateControl(*tpl, kNavSystemGroup)->kind, ControlKind::Group);
  }
  EXPECT_TRUE(pages_test::TemplateControl(gsm, kPresalePathEdit)->flags & style::ReadOnly);
  for (int id : {kPresaleGroup, kPresaleLabel, kPresalePathEdit, kPresaleFileButton, kPresaleButton})
    EXPECT_TRUE(pages_test::TemplateControl(gsm, id)->flags & style::Hidden) << id;
  EXPECT_EQ(pages_test::TemplateControl(gsm, kPresaleGroup)->kind, ControlKind::Group);
  EXPECT_EQ(pages_test::TemplateControl(oldest, kFreezeOnIgnitionCheck), nullptr);
  EXPECT_EQ(pages_test::TemplateControl(gsm, kPinEdit), nullptr);
}

TEST(PageHelpers, DigitsOnlyTakesTheEmptyTextAndNothingButDigits) {
  // The empty text passes because it is how a PIN is removed. The dashes shown for a PIN that is
  // not set must fail, since that is what stops a save from storing them. The last rejected text
  // is a digit outside ASCII.
  for (const char* yes : {"", "0", "1234", "0123456789"}) EXPECT_TRUE(IsDigitsOnly(yes)) << yes;
  for (const char* no : {"---", "12a", " 1", "1 ", "-1", "+1", "١"}) EXPECT_FALSE(IsDigitsOnly(no)) << no;
}

TEST(MainPageClasses, CarryTheirIdsAndTitles) {
  EXPECT_EQ(CTab1_Main::kDialogId, 132);
  EXPECT_STREQ(CTab1_Main::kTabTitle, "Общие");
  EXPECT_EQ(CQV3Tab1_Main::kDialogId, 191);
  EXPECT_STREQ(CQV3Tab1_Main::kTabTitle, "Общие");
  EXPECT_STREQ(kIdEditToolTip, "Введите 4 символа с ID...");
}

// ---- loads and saves

// Seeded bytes with and without the ExtFlags marker come back as the flag
// record writes them.
template <class Fixture>
void CheckUnchangedSave(Fixture& t) {
  for (uint32_t seed : {1u, 2u, 3u, 77u}) {
    SCOPED_TRACE(seed);
    // The seed fills the marker with some value of its own, so both interesting cases are set by
    // hand: no marker, and the one that declares the extended flags valid.
    for (uint32_t marker : {0u, kExtMarkerValid}) {
      QVDRV_Profile_t in = SeededProfile(seed);
      in.ExtMarker = marker;
      bool saved = false;
      // The expected record went through the flag conversion once without the page, so a
      // difference here comes from the page itself.
      EXPECT_EQ(Bytes(t.LoadAndSave(in, &saved)), Bytes(Normalised(in)));
      EXPECT_TRUE(saved);
    }
  }
}

TEST_F(OldestMainPage, AnUnchangedSaveGivesTheProfileBack) { CheckUnchangedSave(*this); }
TEST_F(GsmMainPage, AnUnchangedSaveGivesTheProfileBack) { CheckUnchangedSave(*this); }

// Battery charging (byte 2 bits 2..3) on both pages: 2 shows "Всегда" as 0 does, and stays 2.
template <class Fixture>
void CheckBatteryTable(Fixture& t) {
  struct Case {
    unsigned stored;
    int radio;
    unsigned saved;
  } cases[] = {{0, kBatteryAlwaysRadio, 0},
               {1, kBatteryAbove2VRadio, 1},
               {2, kBatteryAlwaysRadio, 2},
               {3, kBatteryBelow05VRadio, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    QVDRV_Profile_t in = SeededProfile(5);
    // Set through the flag record, so the profile is already in its normal form when the page
    // loads it.
    pages_test::EditFlags(in, [&](QVDRV_Flags_t& f) { f.BatteryCharge = c.stored; });
    const QVDRV_Profile_t out = t.LoadAndSave(in);
    for (int id : {kBatteryAlwaysRadio, kBatteryAbove2VRadio, kBatteryBelow05VRadio})
      EXPECT_EQ(t.Checked(id), id == c.radio) << id;
    // Moves bits 2 and 3 of the byte down to a number from 0 to 3. A stored 2 lights the same
    // radio as 0, so a save that rebuilt the value from the radio would lose it; the row demands
    // that 2 comes back.
    EXPECT_EQ((FlagByte(out, 2) >> 2) & 3, c.saved);
  }
}

TEST_F(OldestMainPage, BatteryRadiosFollowByteTwo) { CheckBatteryTable(*this); }
TEST_F(GsmMainPage, BatteryRadiosFollowByteTwo) { CheckBatteryTable(*this); }

// Navigation system (byte 4, mask 0x60): 0x60 checks none and is kept.
template <class Fixture>
void CheckNavigationTable(Fixture& t) {
  struct Case {
    uint8_t bits;
    int radio;
  } cases[] = {{0x00, kNavGlonassGpsRadio}, {0x20, kNavGpsRadio}, {0x40, kNavGlonassRadio}, {0x60, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    QVDRV_Profile_t in = SeededProfile(6);
    pages_test::EditFlags(in, [&](QVDRV_Flags_t& f) { f.NavSystem = c.bits >> 5; });
    // Confirms that the field really lies in these bits before the page is judged by them.
    ASSERT_EQ(FlagByte(in, 4) & 0x60, c.bits);
    const QVDRV_Profile_t out = t.LoadAndSave(in);
    for (int id : {kNavGlonassGpsRadio, kNavGlonassRadio, kNavGpsRadio}) EXPECT_EQ(t.Checked(id), id == c.radio) << id;
    // Compares the complete byte, so a neighbouring flag that was disturbed would be noticed too.
    EXPECT_EQ(FlagByte(out, 4), FlagByte(in, 4));
  }
}

TEST_F(OldestMainPage, NavigationRadiosFollowByteFour) { CheckNavigationTable(*this); }
TEST_F(GsmMainPage, NavigationRadiosFollowByteFour) { CheckNavigationTable(*this); }

// The radios and the freeze box change only their bits and mark the profile modified.
template <class Fixture>
void CheckClicksChangeTheirBitsAndNotify(Fixture& t) {
  QVDRV_Profile_t in = SeededProfile(8);
  // All three fields start at 0, so each click below is a real change and the expected values
  // cannot be there already.
  pages_test::EditFlags(in, [&](QVDRV_Flags_t& f) {
    f.NavSystem = 0;
    f.BatteryCharge = 0;
    f.FreezeWhenStill = 0;
  });
  EXPECT_TRUE(t.page_->LoadFromProfile(in));
  // Drops the notice sent by the load, so the count below covers the clicks alone.
  t.main_.Clear();

  t.Click(kNavGlonassRadio);
  t.Click(kBatteryBelow05VRadio);
  t.Click(kFreezeWhenStillCheck);
  // Three clicks give three notices. A radio click also switches off the button chosen before, and
  // that must not add another.
  EXPECT_EQ(t.Changes(), 3u);
  EXPECT_FALSE(t.Checked(kNavGlonassGpsRadio));
  EXPECT_FALSE(t.Checked(kBatteryAlwaysRadio));

  QVDRV_Profile_t out = in;
  EXPECT_TRUE(t.page_->SaveToProfile(out));
  QVDRV_Flags_t expected = FlagsOf(in);
  expected.NavSystem = 2;
  expected.BatteryCharge = 3;
  expected.FreezeWhenStill = 1;
  // The expected record is built from the loaded one with the three fields changed, so any other
  // byte the page touched makes the comparison fail.
  QVDRV_Profile_t want = in;
  FlagsToProfile(expected, want);
  EXPECT_EQ(Bytes(out), Bytes(want));
  // The same values by position: 2 shifted by 5 is 0x40, 3 shifted by 2 is 0x0C, and the freeze
  // box is the top bit of byte 1.
  EXPECT_EQ(FlagByte(out, 4) & 0x60, 0x40);
  EXPECT_EQ(FlagByte(out, 2) & 0x0C, 0x0C);
  EXPECT_EQ(FlagByte(out, 1) & 0x80, 0x80);
}

TEST_F(OldestMainPage, ClicksChangeTheirBitsAndNotify) { CheckClicksChangeTheirBitsAndNotify(*this); }
TEST_F(GsmMainPage, ClicksChangeTheirBitsAndNotify) { CheckClicksChangeTheirBitsAndNotify(*this); }

TEST_F(OldestMainPage, ThePinShowsDashesWhenEmptyAndOnlyDigitsAreStored) {
  struct Case {
    const char* stored;  // nullptr: no PIN
    const char* shown;
    const char* typed;  // nullptr: left as shown
    bool saved;
    // The PIN word is filled from the top, one digit per nibble, and the places left over hold F.
    // So 1234 becomes 0x1234FFFF and 12345678 fills all eight places.
    uint32_t word;
  } cases[] = {
      {nullptr, "---", nullptr, true, kNoPin},  // "---" keeps the empty PIN
      {nullptr, "---", "1234", true, 0x1234FFFF},
      {"5678", "5678", "1234", true, 0x1234FFFF},
      {"5678", "5678", "12a", true, 0x5678FFFF},  // not digits only: kept
      {"5678", "5678", "", true, kNoPin},         // empty is digits only
      {"5678", "5678", "12345678", true, 0x12345678},
      {"5678", "5678", "123456789", false, 0x5678FFFF},  // longer than 8: refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " / " + (c.typed ? c.typed : "unchanged"));
    QVDRV_Profile_t in = SeededProfile(9);
    // An empty text clears the PIN, which is the state the page shows as dashes.
    ASSERT_TRUE(SetPin1(in, c.stored ? c.stored : ""));
    EXPECT_TRUE(page_->LoadFromProfile(in));
    EXPECT_EQ(page_->GetDlgItemText(kPinEdit), c.shown);
    if (c.typed) page_->SetDlgItemText(kPinEdit, c.typed);
    // A change of the freeze box shows whether the flags were written.
    Click(kFreezeWhenStillCheck);
    QVDRV_Profile_t out = in;
    EXPECT_EQ(page_->SaveToProfile(out), c.saved);
    EXPECT_EQ(out.Pin1, c.word);
    // The one refused row keeps its flags as well as its PIN, so the PIN is checked before the
    // flags are written. The text with letters is different: it is passed over, and the rest of
    // the page is still saved.
    EXPECT_EQ(FlagsOf(out).FreezeWhenStill != FlagsOf(in).FreezeWhenStill, c.saved);
  }
}

TEST_F(OldestMainPage, APinWordWithMoreThanItsDigitsIsKeptWhileTheTextIsUnchanged) {
  QVDRV_Profile_t in = SeededProfile(10);
  in.Pin1 = 0x12A4FFFF;  // from a file: a non-digit nibble behind two digits
  EXPECT_TRUE(page_->LoadFromProfile(in));
  // Reading stops at the nibble A, so the 4 behind it is not shown. Storing the shown 12 again
  // would give 0x12FFFFFF and lose that part, which is why an unchanged text leaves the word
  // alone.
  EXPECT_EQ(page_->GetDlgItemText(kPinEdit), "12");
  QVDRV_Profile_t out = in;
  EXPECT_TRUE(page_->SaveToProfile(out));
  EXPECT_EQ(out.Pin1, 0x12A4FFFFu);

  page_->SetDlgItemText(kPinEdit, "123");  // a typed PIN is stored as typed
  EXPECT_TRUE(page_->SaveToProfile(out));
  // A typed text replaces the whole word: three digits, then F in the five places left, with
  // nothing kept of the old value.
  EXPECT_EQ(out.Pin1, 0x123FFFFFu);
}

TEST_F(OldestMainPage, TheIdAndPinEditsNotifyEveryTextChange) {
  // Setting the text from code notifies just as typing does. The load further down relies on that:
  // its single notice comes from the PIN text changing from 1 to 1234.
  page_->SetDlgItemText(kPinEdit, "1");
  page_->SetDlgItemText(kIdEdit, "77");
  EXPECT_EQ(Changes(), 2u);
  QVDRV_Profile_t in = SeededProfile(11);
  main_.Clear();
  EXPECT_TRUE(page_->LoadFromProfile(in));
  EXPECT_EQ(Changes(), 1u);  // the PIN text the load shows
}

TEST_F(GsmMainPage, TheIgnitionLevelIsEnabledExactlyWhileFreezeByIgnitionIsChecked) {
  QVDRV_Profile_t in = SeededProfile(12);
  // The level is stored as 1 while its switch is off, to show that a grey combo still displays and
  // keeps the stored value.
  pages_test::EditFlags(in, [&](QVDRV_Flags_t& f) {
    f.FreezeOnIgnition = 0;
    f.FreezeIgnitionLevel = 1;
    f.StopFilter = 2;
  });
  // Removes whatever was recorded so far, so the counts below run on from the load: 1 after it, 2
  // after the click and 4 after the two combos.
  main_.Clear();
  EXPECT_TRUE(page_->LoadFromProfile(in));
  EXPECT_EQ(Changes(), 1u);  // at the end of the load
  EXPECT_FALSE(Checked(kFreezeOnIgnitionCheck));
  EXPECT_FALSE(Enabled(kFreezeIgnitionLevelCombo));
  EXPECT_EQ(ComboGetCurSel(Page(), kFreezeIgnitionLevelCombo), 1);  // kept while disabled
  EXPECT_EQ(ComboGetCurSel(Page(), kStopFilterCombo), 2);

  Click(kFreezeOnIgnitionCheck);
  EXPECT_TRUE(Enabled(kFreezeIgnitionLevelCombo));
  EXPECT_EQ(Changes(), 2u);
  Choose(kFreezeIgnitionLevelCombo, 0);
  Choose(kStopFilterCombo, 3);  // the stop filter notifies too
  EXPECT_EQ(Changes(), 4u);

  QVDRV_Profile_t out = in;
  EXPECT_TRUE(page_->SaveToProfile(out));
  const QVDRV_Flags_t saved = FlagsOf(out);
  EXPECT_EQ(saved.FreezeOnIgnition, 1);
  EXPECT_EQ(saved.FreezeIgnitionLevel, 0);
  EXPECT_EQ(saved.StopFilter, 3);
  // In byte 2 the switch is bit 0 and the level bit 1, so switch on with level 0 reads 0x01. The
  // stop filter value 3 fills bits 2 and 3 of byte 5.
  EXPECT_EQ(FlagByte(out, 2) & 0x03, 0x01);
  EXPECT_EQ(FlagByte(out, 5) & 0x0C, 0x0C);

  Click(kFreezeOnIgnitionCheck);
  EXPECT_FALSE(Enabled(kFreezeIgnitionLevelCombo));
}

TEST_F(GsmMainPage, EveryStopFilterAndLevelComesBack) {
  for (unsigned stop = 0; stop < 4; ++stop) {
    for (unsigned level = 0; level < 2; ++level) {
      QVDRV_Profile_t in = SeededProfile(13);
      pages_test::EditFlags(in, [&](QVDRV_Flags_t& f) {
        f.StopFilter = stop;
        f.FreezeIgnitionLevel = level;
        // Keeps the level combo enabled in all eight combinations, so this test does not depend on
        // how a grey combo is saved.
        f.FreezeOnIgnition = 1;
      });
      const QVDRV_Profile_t out = LoadAndSave(in);
      EXPECT_EQ(ComboGetCurSel(Page(), kStopFilterCombo), static_cast<int>(stop));
      EXPECT_EQ(ComboGetCurSel(Page(), kFreezeIgnitionLevelCombo), static_cast<int>(level));
      // No call to Normalised is needed: EditFlags has already taken the profile through the flag
      // record.
      EXPECT_EQ(Bytes(out), Bytes(in));
    }
  }
}

// ---- setters

template <class Fixture>
void CheckIdSetterAndReader(Fixture& t) {
  // Starts at a value that the reader must overwrite, so the 0 for an empty edit is known to come
  // from the call.
  int id = -1;
  EXPECT_TRUE(t.page_->GetControllerId(id));
  EXPECT_EQ(id, 0);  // an empty edit
  t.page_->SetControllerId(1234);
  EXPECT_EQ(t.page_->GetDlgItemText(kIdEdit), "1234");
  EXPECT_EQ(t.Changes(), 1u);
  // Setting the id that is already shown does not rewrite the edit. A rewrite would send a notice
  // and mark the profile as modified although nothing changed.
  t.page_->SetControllerId(1234);  // the same id: nothing
  EXPECT_EQ(t.Changes(), 1u);
  t.page_->SetControllerId(77);
  EXPECT_EQ(t.page_->GetDlgItemText(kIdEdit), "77");
  EXPECT_EQ(t.Changes(), 2u);
  EXPECT_TRUE(t.page_->GetControllerId(id));
  EXPECT_EQ(id, 77);
  t.page_->SetDlgItemText(kIdEdit, "12ab");
  EXPECT_TRUE(t.page_->GetControllerId(id));
  // Reading takes the leading digits, so 12ab gives 12 and still counts as a success.
  EXPECT_EQ(id, 12);
}

TEST_F(OldestMainPage, TheIdIsSetOnlyWhenItDiffers) { CheckIdSetterAndReader(*this); }
TEST_F(GsmMainPage, TheIdIsSetOnlyWhenItDiffers) { CheckIdSetterAndReader(*this); }

template <class Fixture>
void CheckPasswordStateAndLinkControls(Fixture& t) {
  t.page_->SetPasswordState("secret");
  EXPECT_EQ(t.page_->GetDlgItemText(kPasswordStateText), "Доступ к контроллеру защищен паролем");
  EXPECT_EQ(t.page_->GetDlgItemText(kPasswordButton), "Изменить (удалить) пароль");
  // The page keeps the password itself and not just whether there is one. An empty text means no
  // password and selects the other pair of captions.
  EXPECT_EQ(t.page_->PasswordState(), "secret");
  t.page_->SetPasswordState("");
  EXPECT_EQ(t.page_->GetDlgItemText(kPasswordStateText), "Доступ к контроллеру не защищен паролем");
  EXPECT_EQ(t.page_->GetDlgItemText(kPasswordButton), "Установить пароль");

  // Still grey from the template: neither a password nor its removal opens the buttons.
  EXPECT_FALSE(t.Enabled(kPasswordButton));
  EXPECT_FALSE(t.Enabled(kChangeIdButton));
  t.page_->EnableLinkControls(true);
  EXPECT_TRUE(t.Enabled(kPasswordButton));
  EXPECT_TRUE(t.Enabled(kChangeIdButton));
  t.page_->EnableLinkControls(false);
  EXPECT_FALSE(t.Enabled(kPasswordButton));
  EXPECT_FALSE(t.Enabled(kChangeIdButton));
  // None of the calls above changes the profile, so they send no notice.
  EXPECT_EQ(t.Changes(), 0u);
}

TEST_F(OldestMainPage, PasswordStateAndLinkControls) { CheckPasswordStateAndLinkControls(*this); }
TEST_F(GsmMainPage, PasswordStateAndLinkControls) { CheckPasswordStateAndLinkControls(*this); }

template <class Fixture>
void CheckToolTip(Fixture& t) {
  QWidget* edit = detail::WidgetOf(GetDlgItem(t.Page(), kIdEdit));
  ASSERT_NE(edit, nullptr);
  // Asks for containment, so the widget may carry further text around the hint.
  EXPECT_TRUE(edit->toolTip().contains(QString::fromUtf8("Введите 4 символа с ID...")));
}

TEST_F(OldestMainPage, TheIdEditHasItsToolTip) { CheckToolTip(*this); }
TEST_F(GsmMainPage, TheIdEditHasItsToolTip) { CheckToolTip(*this); }

TEST_F(GsmMainPage, ExtendedControlsShowThePresaleGroup) {
  const int presale[] = {kPresaleGroup, kPresaleLabel, kPresalePathEdit, kPresaleFileButton, kPresaleButton};
  for (int id : presale) EXPECT_FALSE(Shown(id)) << id;
  // The group is hidden in the template and appears on request. The button that changes the id is
  // checked in between, because showing the group must leave it visible.
  page_->ShowExtendedControls(SW_SHOW);
  for (int id : presale) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_TRUE(Shown(kChangeIdButton));  // the host's own
  page_->ShowExtendedControls(SW_HIDE);
  for (int id : presale) EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(GsmMainPage, TheNavigationChoiceChangesOnlyWhenTheValueDoes) {
  const int nav[] = {kNavSystemGroup, kNavGlonassGpsRadio, kNavGlonassRadio, kNavGpsRadio};
  for (int id : nav) EXPECT_TRUE(Shown(id)) << id;
  // The page already holds true at the start, so this call has nothing to do and the controls stay
  // visible.
  page_->ShowNavSystemChoice(true);  // held already
  for (int id : nav) EXPECT_TRUE(Shown(id)) << id;
  page_->ShowNavSystemChoice(false);
  // The group frame goes together with its three radios, so no empty frame is left behind.
  for (int id : nav) EXPECT_FALSE(Shown(id)) << id;
  // Shown again from outside: a repeated false does not hide it a second time.
  ShowWindow(GetDlgItem(Page(), kNavGpsRadio), SW_SHOW);
  // The page compares the request with the value it holds and does not look at the controls. Since
  // it holds false already, a radio shown from outside stays visible. Code that changes these
  // controls directly gets no correction from a repeated call.
  page_->ShowNavSystemChoice(false);
  EXPECT_TRUE(Shown(kNavGpsRadio));
  page_->ShowNavSystemChoice(true);
  for (int id : nav) EXPECT_TRUE(Shown(id)) << id;
}

TEST_F(GsmMainPage, VariantFlagAGreysTheBatteryRadios) {
  const int battery[] = {kBatteryAlwaysRadio, kBatteryAbove2VRadio, kBatteryBelow05VRadio};
  page_->SetModelOptions(0);  // held already
  for (int id : battery) EXPECT_TRUE(Enabled(id)) << id;
  page_->SetModelOptions(1);
  for (int id : battery) EXPECT_FALSE(Enabled(id)) << id;
  // Opening one radio behind the page's back shows whether the repeated call acts. It stays open,
  // so an unchanged option leaves the controls alone, and a real change to 0 then opens all three.
  EnableWindow(GetDlgItem(Page(), kBatteryAlwaysRadio), true);
  page_->SetModelOptions(1);  // unchanged: nothing
  EXPECT_TRUE(Enabled(kBatteryAlwaysRadio));
  page_->SetModelOptions(0);
  for (int id : battery) EXPECT_TRUE(Enabled(id)) << id;
}

// ---- buttons

// Answers the password dialog: current, mode, new and confirmation; or Cancel.
ModalHook PasswordDialog(std::string current, bool remove, std::string typed, bool cancel = false) {
  // The capture is by value, so the texts are still valid when the hook runs after this function
  // has returned.
  return [=](CDialog& d) {
    // A dialog with a different template is left alone, so the hook cannot press a button in the
    // wrong one.
    if (d.Template().id != kPassChangeDialog) return;
    const HWND h = d.GetSafeHwnd();
    if (cancel) {
      SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    }
    SetDlgItemText(h, kCurrentPasswordEdit, current);
    // The mode is chosen before OK is sent. The new password goes into both edits, so a mismatch
    // with the confirmation does not occur.
    CheckRadioButton(h, kDeletePasswordRadio, kChangePasswordRadio,
                     remove ? kDeletePasswordRadio : kChangePasswordRadio);
    SetDlgItemText(h, kNewPasswordEdit, typed);
    SetDlgItemText(h, kConfirmPasswordEdit, typed);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
}

// Answers the id dialog with text, or cancels it.
ModalHook IdDialog(std::string text, bool cancel = false, std::string* shown = nullptr) {
  // The pointer for the shown text is copied as a pointer, so the string behind it must outlive
  // the hook. Null means that the caller does not want the text.
  return [=](CDialog& d) {
    if (d.Template().id != kChangeIdDialog) return;
    const HWND h = d.GetSafeHwnd();
    // Read before the edit is overwritten, so it is the id that the dialog offered by itself.
    if (shown) *shown = GetDlgItemText(h, kNewIdEdit);
    if (cancel) {
      SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    }
    SetDlgItemText(h, kNewIdEdit, text);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
}

template <class Fixture>
void CheckPasswordButton(Fixture& t) {
  std::vector<std::pair<WPARAM, std::string>> sent;
  t.main_.SetHandler(WM_QV_PASSWORD, [&](WPARAM w, LPARAM l) {
    // The text is copied into a string inside the handler, so the checks after the clicks do not
    // depend on how long the sender keeps its buffer.
    sent.emplace_back(w, reinterpret_cast<const char*>(l));
    return 0;
  });
  // Qt ignores click() on a disabled button, so without this no dialog would open and nothing
  // would be sent.
  t.page_->EnableLinkControls(true);
  t.page_->SetPasswordState("old");
  {
    // Each hook lives in a block of its own and is gone before the next dialog is opened.
    ScopedModalHook hook(PasswordDialog("old", false, "newkey"));
    t.Click(kPasswordButton);
  }
  {
    // In delete mode the typed text must have no effect: the message carries an empty password,
    // not the word entered here.
    ScopedModalHook hook(PasswordDialog("old", true, "ignored"));
    t.Click(kPasswordButton);
  }
  {
    ScopedModalHook hook(PasswordDialog("", false, "", true));
    t.Click(kPasswordButton);
  }
  // Three dialogs and two messages: the cancelled one sends nothing. Both messages have wParam 1,
  // so removal differs from a change just by its empty text.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::make_pair(WPARAM{1}, std::string("newkey")));
  EXPECT_EQ(sent[1], std::make_pair(WPARAM{1}, std::string()));
  // The page waits for the main dialog's answer.
  EXPECT_EQ(t.page_->PasswordState(), "old");
  EXPECT_EQ(t.page_->GetDlgItemText(kPasswordButton), "Изменить (удалить) пароль");
}

TEST_F(OldestMainPage, ThePasswordButtonSendsTheNewPasswordOrAnEmptyOne) { CheckPasswordButton(*this); }
TEST_F(GsmMainPage, ThePasswordButtonSendsTheNewPasswordOrAnEmptyOne) { CheckPasswordButton(*this); }

template <class Fixture>
void CheckChangeIdButton(Fixture& t) {
  t.page_->EnableLinkControls(true);
  t.page_->SetControllerId(1234);
  // Setting the first id has sent a change notice, which must not be counted below.
  t.main_.Clear();
  std::string shown;
  {
    ScopedModalHook hook(IdDialog("4321", false, &shown));
    t.Click(kChangeIdButton);
  }
  EXPECT_EQ(shown, "1234");
  EXPECT_EQ(t.page_->GetDlgItemText(kIdEdit), "4321");
  {
    // Entering the id already shown still sends the request but leaves the edit as it is. That
    // explains two requests and one change notice, while the cancelled dialog adds neither.
    ScopedModalHook hook(IdDialog("4321"));  // the same id
    t.Click(kChangeIdButton);
  }
  {
    ScopedModalHook hook(IdDialog("", true));
    t.Click(kChangeIdButton);
  }
  const auto ids = t.main_.Records(WM_QV_CHANGE_ID);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].wParam, 4321u);
  EXPECT_EQ(ids[0].lParam, 0);
  EXPECT_EQ(ids[1].wParam, 4321u);
  EXPECT_EQ(t.Changes(), 1u);  // the edit was rewritten once
}

TEST_F(OldestMainPage, TheChangeIdButtonShowsTheNewIdAndSendsIt) { CheckChangeIdButton(*this); }
TEST_F(GsmMainPage, TheChangeIdButtonShowsTheNewIdAndSendsIt) { CheckChangeIdButton(*this); }

TEST_F(GsmMainPage, ThePresaleButtonAsksTheMainDialog) {
  page_->ShowExtendedControls(SW_SHOW);
  ExpectThePresaleButtonAsks();
}

TEST_F(GsmMainPage, NothingIsSentWithoutANotifyWindow) {
  // The recording window is still there but the page no longer knows it. The button, the id and
  // the freeze box would each send something otherwise, so the count of 0 covers all three ways.
  page_->NotifyWnd = {};
  page_->ShowExtendedControls(SW_SHOW);
  Click(kPresaleButton);
  page_->SetControllerId(5);
  Click(kFreezeWhenStillCheck);
  EXPECT_EQ(main_.Count(), 0u);
}

// The pre-sale file: a settings file with every key set before the page is made.
template <class PageClass>
class PresaleFileTest : public MainPageTest<PageClass> {
 protected:
  void BeforeCreate() override {
    // The base class depends on the template parameter, so its member has to be reached through
    // this; the reference keeps the lines below short.
    const TempFolder& folder_ = this->folder_;
    // The profile file has to exist before the settings look it up by name, since LastProfile is
    // taken from the list of profiles in this folder.
    WriteProfileFile(folder_ / "Клиент.qvp", DefaultProfile());
    CAppSettings settings(folder_.Path());
    // The keys get recognisable values, so a later write that dropped one or put back a default
    // would change the file text.
    settings.COM = 7;
    settings.BAUD = 1;
    settings.UpdFilePath = "/fw/image.bin";
    settings.LastPhone = "79001234567";
    settings.StopGPRSmode = false;
    settings.InboxFolder = "/inbox";
    settings.LastProfile = settings.GetProfileList()->FindByName("Клиент");
    settings.PresaleProfilePath = "/old/presale.qvp";
    ASSERT_TRUE(settings.WriteSettings());
  }
  static QVDRV_Profile_t DefaultProfile() {
    QVDRV_Profile_t p{};
    SetDefaultProfile(p);
    return p;
  }
  // The file is compared as one text, which covers the order of keys and line ends as well as the
  // values.
  std::string File() const { return test::ReadAll(this->folder_ / kSettingsFileName); }
  // The file as it is with the pre-sale line replaced.
  std::string WithPresale(const std::string& file, const std::string& path) const {
    const std::string key = "PresaleProfilePath=";
    // Points just behind the equals sign; the end is the next CR LF. With the path
    // /old/presale.qvp exactly those characters are exchanged. The key must be in the file, which
    // BeforeCreate ensures.
    const size_t from = file.find(key) + key.size();
    const size_t to = file.find("\r\n", from);
    return file.substr(0, from) + path + file.substr(to);
  }
};

using GsmPresaleFile = PresaleFileTest<CQV3Tab1_Main>;

TEST_F(GsmPresaleFile, ThePageShowsThePathOfTheSettingsFile) {
  // The path was written before the page was made, so showing it proves that the page reads the
  // settings while it is being created.
  EXPECT_EQ(page_->GetDlgItemText(kPresalePathEdit), "/old/presale.qvp");
}

TEST_F(GsmPresaleFile, AChosenFileIsWrittenAndEveryOtherKeyKept) {
  // Since the page was made: the main dialog saved a new profile and chose it,
  // and wrote its own settings.
  WriteProfileFile(folder_ / "Новый.qvp", DefaultProfile());
  {
    // A second settings object changes the file while the page exists. The page must therefore
    // read the file again before it writes; with the values from its creation it would put back
    // COM 7 and the old profile.
    CAppSettings mainSettings(folder_.Path());
    ASSERT_TRUE(mainSettings.ReadSettings());
    mainSettings.LastProfile = mainSettings.GetProfileList()->FindByName("Новый");
    mainSettings.COM = 9;
    ASSERT_TRUE(mainSettings.WriteSettings());
  }
  // Taken after the main dialog's change, so the final comparison demands that this change
  // survives.
  const std::string before = File();
  ASSERT_NE(before.find("LastProfile=Новый\r\n"), std::string::npos);

  const std::string chosen = folder_ / "presale.qvp";
  // Answers the file dialog with this path. No such file has been created, and the page stores the
  // path all the same: asking for an existing file is left to the dialog through must_exist.
  ScopedShellAnswers answers({chosen});
  page_->ShowExtendedControls(SW_SHOW);
  Click(kPresaleFileButton);

  const auto requests = answers.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, ShellRequest::OpenFile);
  EXPECT_EQ(requests[0].options.initial, "*.qvp");
  EXPECT_EQ(requests[0].options.default_ext, "*.qvp");
  EXPECT_EQ(requests[0].options.filter, "Файл профиля (*.qvp)|*.qvp|All Files (*.*)|*.*||");
  EXPECT_TRUE(requests[0].options.must_exist);
  EXPECT_EQ(requests[0].options.owner, Page());

  EXPECT_EQ(page_->GetDlgItemText(kPresalePathEdit), chosen);
  EXPECT_EQ(File(), WithPresale(before, chosen));
  // The path belongs to the settings and not to the profile, so choosing it sends no change
  // notice.
  EXPECT_EQ(main_.Count(), 0u);
}

// The page keeps LastProfile by name without a profile store of its own: a
// name whose file has gone is written as a store loaded now would give it.
TEST_F(GsmPresaleFile, ALastProfileWhoseFileHasGoneIsWrittenAsTheDefaultProfile) {
  const std::string before = File();
  ASSERT_NE(before.find("LastProfile=Клиент\r\n"), std::string::npos);
  // Deleted after the page was made. The settings still name the profile, but the folder no longer
  // has it.
  ASSERT_EQ(std::remove((folder_ / "Клиент.qvp").c_str()), 0);
  const std::string chosen = folder_ / "presale.qvp";
  ScopedShellAnswers answers({chosen});
  Click(kPresaleFileButton);
  std::string expected = WithPresale(before, chosen);
  const std::string last = "LastProfile=Клиент";
  // Two lines differ from the old text: the path that was chosen, and the profile name, which
  // falls back to the default because the lookup finds no file.
  expected.replace(expected.find(last), last.size(), "LastProfile=Профиль по умолчанию");
  EXPECT_EQ(File(), expected);
}

TEST_F(GsmPresaleFile, ACancelledChoiceChangesNothing) {
  const std::string before = File();
  // An empty optional stands for a cancelled dialog. The request count then proves that the dialog
  // was opened and that the unchanged file is not due to a click that did nothing.
  ScopedShellAnswers answers({std::nullopt});
  Click(kPresaleFileButton);
  EXPECT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(page_->GetDlgItemText(kPresalePathEdit), "/old/presale.qvp");
  EXPECT_EQ(File(), before);
}

TEST_F(GsmPresaleFile, AFailedWriteShowsThePathTheFileHolds) {
  const std::string before = File();
  ScopedShellAnswers answers({folder_ / "other.qvp"});
  // Answers any message box that the failed write may open, so that a modal window does not hold
  // up the test.
  ScopedMessageBoxAnswers boxes;
  {
    // File permissions do not stop a privileged user, so the write has to be tried without those
    // rights. The check that follows stops the test if they could not be given up, since the write
    // might then succeed.
    test::ScopedUnprivileged unprivileged(folder_.Path());
    ASSERT_TRUE(unprivileged.Active());
    Click(kPresaleFileButton);
  }
  // Gives the owner full access to the folder, whatever mode it has at this point.
  chmod(folder_.Path().c_str(), 0700);
  // The edit must not keep the chosen path when it was not stored: the page shows what the file
  // holds, so display and settings agree after a failure.
  EXPECT_EQ(page_->GetDlgItemText(kPresalePathEdit), "/old/presale.qvp");
  EXPECT_EQ(File(), before);
}

// ---- the WiFi model's page (214): the GSM page's code on its own dialog

TEST(WifiMainPageTemplate, IsTheGsmPageWithTheMacAddressInTheIdGroup) {
  const DialogTemplate& wifi = WifiMainPageDialog();
  // Compares addresses, so the lookup has to return this very template and not an equal copy.
  EXPECT_EQ(FindPageTemplate(214), &wifi);
  EXPECT_EQ(CQVWifiTab1_Main::kDialogId, 214);
  EXPECT_STREQ(CQVWifiTab1_Main::kTabTitle, "Общие");
  EXPECT_TRUE(wifi.style & dialog_style::Child);
  std::vector<std::string> expected = pages_test::TextsOf(GsmMainPageDialog());
  // The two new texts come directly after the caption of the first group, ahead of the current id.
  // The rest of the list must match the GSM page in order.
  expected.insert(expected.begin() + 1, {"MAC адрес: ", "Копировать"});
  EXPECT_EQ(pages_test::TextsOf(wifi), expected);

  EXPECT_TRUE(pages_test::TemplateControl(wifi, kMacEdit)->flags & style::ReadOnly);
  EXPECT_EQ(pages_test::TemplateControl(wifi, kMacEdit)->kind, ControlKind::Edit);
  EXPECT_EQ(pages_test::TemplateControl(wifi, kCopyMacButton)->kind, ControlKind::Button);
  // Every control of 191 is there with its kind and flags.
  for (const ControlTemplate* c : ControlsOf(GsmMainPageDialog())) {
    // Looked up by id, so the position of a control is free to differ. Kind, flags and items have
    // to agree, because the GSM page's code works on them by id.
    const ControlTemplate* w = pages_test::TemplateControl(wifi, c->id);
    ASSERT_NE(w, nullptr) << c->id;
    EXPECT_EQ(w->kind, c->kind) << c->id;
    EXPECT_EQ(w->flags, c->flags) << c->id;
    EXPECT_EQ(w->items, c->items) << c->id;
  }
}

TEST_F(WifiMainPage, AnUnchangedSaveGivesTheProfileBack) {
  for (uint32_t seed : {1u, 2u, 3u, 77u}) {
    SCOPED_TRACE(seed);
    // The marker of the extended flags stays as the seed made it; the two fixed marker values are
    // left to the shared check above.
    QVDRV_Profile_t in = SeededProfile(seed);
    bool saved = false;
    EXPECT_EQ(Bytes(LoadAndSave(in, &saved)), Bytes(Normalised(in)));
    EXPECT_TRUE(saved);
  }
}

// The shared checks need a fixture and nothing of its type, so a behaviour that differs on this
// page would fail here under the page's own name.
TEST_F(WifiMainPage, BatteryRadiosFollowByteTwo) { CheckBatteryTable(*this); }
TEST_F(WifiMainPage, NavigationRadiosFollowByteFour) { CheckNavigationTable(*this); }
TEST_F(WifiMainPage, ClicksChangeTheirBitsAndNotify) { CheckClicksChangeTheirBitsAndNotify(*this); }
TEST_F(WifiMainPage, TheIdIsSetOnlyWhenItDiffers) { CheckIdSetterAndReader(*this); }
TEST_F(WifiMainPage, PasswordStateAndLinkControls) { CheckPasswordStateAndLinkControls(*this); }
TEST_F(WifiMainPage, TheIdEditHasItsToolTip) { CheckToolTip(*this); }
TEST_F(WifiMainPage, ThePasswordButtonSendsTheNewPasswordOrAnEmptyOne) { CheckPasswordButton(*this); }
TEST_F(WifiMainPage, TheChangeIdButtonShowsTheNewIdAndSendsIt) { CheckChangeIdButton(*this); }

TEST_F(WifiMainPage, ALoadSendsOneNoticeAndTheSettersNoneButTheId) {
  QVDRV_Profile_t in = SeededProfile(21);
  EXPECT_TRUE(page_->LoadFromProfile(in));
  // The total and the number of change notices are both 1, so the load sends that one notice and
  // no other kind of message.
  EXPECT_EQ(main_.Count(), 1u);
  EXPECT_EQ(Changes(), 1u);
  main_.Clear();
  page_->SetMacAddress("001A2B3C4D5E");
  // The address is set twice to show that neither the first value nor a repetition sends anything.
  // It is not part of the profile, so showing it must not mark the profile as modified.
  page_->SetMacAddress("001A2B3C4D5E");
  page_->SetPasswordState("x");
  page_->EnableLinkControls(true);
  page_->ShowExtendedControls(SW_SHOW);
  page_->ShowNavSystemChoice(false);
  page_->SetModelOptions(1);
  EXPECT_EQ(main_.Count(), 0u);
  // The id is the exception among the setters: it rewrites an edit whose text changes are
  // reported.
  page_->SetControllerId(42);
  EXPECT_EQ(main_.Count(), 1u);
  EXPECT_EQ(Changes(), 1u);
}

TEST_F(WifiMainPage, TheMacIsShownAndTheCopyButtonFollowsTheLink) {
  EXPECT_EQ(page_->GetDlgItemText(kMacEdit), "");
  page_->SetMacAddress("A1B2C3D4E5F6");
  EXPECT_EQ(page_->GetDlgItemText(kMacEdit), "A1B2C3D4E5F6");
  page_->SetMacAddress("");
  EXPECT_EQ(page_->GetDlgItemText(kMacEdit), "");
  // The MAC text was just emptied and the buttons still follow the flag alone, so the copy button
  // does not depend on there being an address.
  page_->EnableLinkControls(false);
  EXPECT_FALSE(Enabled(kCopyMacButton));
  EXPECT_FALSE(Enabled(kPasswordButton));
  EXPECT_FALSE(Enabled(kChangeIdButton));
  page_->EnableLinkControls(true);
  EXPECT_TRUE(Enabled(kCopyMacButton));
  EXPECT_TRUE(Enabled(kPasswordButton));
  EXPECT_TRUE(Enabled(kChangeIdButton));
}

TEST_F(WifiMainPage, CopyPutsTheMacTextOnTheClipboard) {
  ScopedMessageBoxAnswers boxes;
  page_->EnableLinkControls(true);
  page_->SetMacAddress("001A2B3C4D5E");
  // Puts a different text on the clipboard first, so an address left over from an earlier run
  // cannot make the check pass.
  SetClipboardText("something else");
  Click(kCopyMacButton);
  EXPECT_EQ(GetClipboardText(), "001A2B3C4D5E");
  // At most 63 characters go.
  const std::string longText(70, 'F');
  page_->SetMacAddress(longText);
  Click(kCopyMacButton);
  EXPECT_EQ(GetClipboardText(), longText.substr(0, 63));
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_EQ(main_.Count(), 0u);
}

TEST_F(WifiMainPage, ThePresaleButtonAsksTheMainDialog) {
  page_->ShowExtendedControls(SW_SHOW);
  for (int id : {kPresaleGroup, kPresaleLabel, kPresalePathEdit, kPresaleFileButton, kPresaleButton})
    EXPECT_TRUE(Shown(id)) << id;
  // Showing the group has sent nothing, so the recorder is still empty, as the helper requires.
  ExpectThePresaleButtonAsks();
}

using WifiPresaleFile = PresaleFileTest<CQVWifiTab1_Main>;

TEST_F(WifiPresaleFile, AChosenFileChangesOnlyItsKey) {
  EXPECT_EQ(page_->GetDlgItemText(kPresalePathEdit), "/old/presale.qvp");
  {
    CAppSettings mainSettings(folder_.Path());  // the main dialog's own change since
    ASSERT_TRUE(mainSettings.ReadSettings());
    // Two keys change after the page was made. Both must still be in the file after the page has
    // written its own, so the page cannot rely on values it read earlier.
    mainSettings.InboxFolder = "/new/inbox";
    mainSettings.TimeParam = 3;
    ASSERT_TRUE(mainSettings.WriteSettings());
  }
  const std::string before = File();
  const std::string chosen = folder_ / "wifi.qvp";
  ScopedShellAnswers answers({chosen});
  page_->ShowExtendedControls(SW_SHOW);
  Click(kPresaleFileButton);
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].options.filter, "Файл профиля (*.qvp)|*.qvp|All Files (*.*)|*.*||");
  EXPECT_TRUE(answers.Requests()[0].options.must_exist);
  EXPECT_EQ(page_->GetDlgItemText(kPresalePathEdit), chosen);
  // The earlier text with a single line replaced, so the new inbox folder and the time setting are
  // covered without being named again.
  EXPECT_EQ(File(), WithPresale(before, chosen));
  EXPECT_EQ(main_.Count(), 0u);
}

}  // namespace
}  // namespace qv
