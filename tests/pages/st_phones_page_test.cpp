// The ST phones page (dialog 226): template, numbers through their BCD form
// with the refusals in order, the names, the messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/st_names_record.h"
#include "engine/profile_phone.h"
#include "page_fixture.h"
#include "pages/page_factory.h"
#include "pages/st_phones_page.h"
#include "raw_profile.h"
#include "resources/st_pages_dialogs.h"
#include "template_checks.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources::st_phones_page;

using Texts = std::vector<std::string>;
using StPhonesPage = pages_test::PageTest<CQVSTTab_Phones>;

// Builds a stored number from its raw bytes. Eight bytes are copied whatever the length of the
// list, so a caller has to pass at least eight.
BcdPhone Bcd(std::initializer_list<uint8_t> bytes) {
  BcdPhone p{};
  std::memcpy(p.Bytes, std::data(bytes), 8);
  return p;
}

// A profile with known numbers in all eight slots: slot n belongs to edit 1330 + n. They include
// two empty slots, a number of the shortest stored length, three digits, and one of the longest,
// sixteen.
QVDRV_Profile_t PhonesProfile() {
  QVDRV_Profile_t p = pages_test::SeededProfile(226);
  const char* numbers[8] = {"79161234567", "", "123", "1234567890123456", "88005553535", "", "555", "4951112233"};
  for (int n = 0; n < 8; ++n) EXPECT_TRUE(PhoneToBcd(numbers[n], p.StPhones[n]));
  return p;
}

TEST(StPhonesPageTemplate, ControlsCaptionsAndSize) {
  const DialogTemplate* tpl = FindPageTemplate(226);
  ASSERT_NE(tpl, nullptr);
  for (const ControlTemplate* c : ControlsOf(*tpl)) EXPECT_EQ(c->kind, ControlKind::Edit);
  // The ids come in pairs, a phone edit followed by its name edit, so slot n is 1330 + n and 1040
  // + n.
  EXPECT_EQ(pages_test::IdsOf(*tpl), (std::vector<int>{1330, 1040, 1331, 1041, 1332, 1042, 1333, 1043, 1334, 1044, 1335,
                                                       1045, 1336, 1046, 1337, 1047}));
  EXPECT_EQ(pages_test::CaptionsOf(*tpl), (Texts{"телефон", "название:", "+", "+", "+", "+", "+", "+", "+", "+"}));
}

TEST_F(StPhonesPage, LoadShowsTheDigitsAndAnUnchangedSaveGivesEveryByteBack) {
  const QVDRV_Profile_t p = PhonesProfile();
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(1330), "79161234567");
  EXPECT_EQ(Text(1331), "");
  EXPECT_EQ(Text(1333), "1234567890123456");
  // The empty slots take part too: an edit that loaded empty has to give its stored bytes back.
  ExpectSaveGivesBack(p);
}

TEST_F(StPhonesPage, BytesThatAreNoNumberLoadEmptyAndAreKeptUntilEdited) {
  QVDRV_Profile_t p = PhonesProfile();
  // Two nibbles hold two digits, and the leading F nibbles are fillers. The byte 1A has the nibble
  // A, which is neither a digit nor a leading filler, so the slot shows nothing.
  p.StPhones[4] = Bcd({0xFF, 0xFF, 0xFF, 0xFF, 0x1A, 0x23, 0x45, 0x67});  // a nibble above 9
  p.StPhones[5] = Bcd({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x00});  // zeros only
  p.StPhones[6] = Bcd({0, 0, 0, 0, 0, 0, 0, 0});                          // a profile of zero bytes
  page.LoadFromProfile(p);
  EXPECT_EQ(Text(1334), "");
  EXPECT_EQ(Text(1335), "");
  EXPECT_EQ(Text(1336), "");
  // All three slots show the same empty text but hold different bytes. Writing an empty number for
  // them would turn each into eight FF bytes, so the save has to leave them alone.
  QVDRV_Profile_t saved = ExpectSaveGivesBack(p);
  // Typing and clearing again still shows the loaded text: kept.
  Type(1334, "123");
  Type(1334, "");
  // A typed number replaces the bytes.
  Type(1335, "555");
  ASSERT_TRUE(page.SaveToProfile(saved));
  // Built from the loaded profile, so slots 4 and 6 must still hold their unreadable bytes while
  // slot 5 alone changes.
  QVDRV_Profile_t expected = p;
  ASSERT_TRUE(PhoneToBcd("555", expected.StPhones[5]));
  EXPECT_TRUE(pages_test::SameBytes(expected, saved));
}

// Raw bytes are mostly no readable numbers, so this runs the rule of keeping untouched slots on
// arbitrary contents.
TEST_F(StPhonesPage, UnchangedSaveOfRawBytesGivesEveryByteBackAndAnEditOnlyItsNumber) {
  for (uint32_t seed : pages_test::kRawSeeds) {
    const QVDRV_Profile_t p = pages_test::RawProfile(seed);
    QVDRV_Profile_t saved;
    ASSERT_TRUE(LoadSave(p, saved)) << seed;
    EXPECT_EQ(pages_test::DifferentBytes(p, saved), std::vector<size_t>{}) << seed;
    Type(1337, "4951112233");
    // Starting again from the loaded profile leaves the typed number in slot 7 as the one expected
    // difference.
    saved = p;
    ASSERT_TRUE(page.SaveToProfile(saved));
    QVDRV_Profile_t expected = p;
    ASSERT_TRUE(PhoneToBcd("4951112233", expected.StPhones[7]));
    EXPECT_TRUE(pages_test::SameBytes(expected, saved)) << seed;
  }
}

TEST_F(StPhonesPage, TypedNumbersStoredOrRefused) {
  // bcd is compared only for a stored number; a refused one is expected to leave the slot as it
  // was.
  struct Case {
    const char* typed;
    bool stored;
    BcdPhone bcd;
  } cases[] = {
      {"", true, Bcd({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"123", true, Bcd({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF1, 0x23})},  // 13 fillers
      {"1234567890123456", true, Bcd({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56})},
      {"12", false, {}},
      {"12345678901234567", false, {}},
      {"+79161234567", false, {}},
      {"7916 123", false, {}},
      {"000", false, {}},  // would read back as no number
  };
  // A number has 3 to 16 digits and nothing else: a plus sign or a space is refused, not stripped.
  // Digits are packed to the right, so "123" leaves 16 - 3 = 13 filler nibbles and ends in the
  // bytes F1 23.
  for (const auto& c : cases) {
    const QVDRV_Profile_t p = PhonesProfile();
    page.LoadFromProfile(p);
    Type(1332, c.typed);
    QVDRV_Profile_t saved = p;
    EXPECT_EQ(page.SaveToProfile(saved), c.stored) << c.typed;
    QVDRV_Profile_t expected = p;
    // After a refusal expected stays equal to the loaded profile, so slot 2 must still hold its
    // "123" number.
    if (c.stored) expected.StPhones[2] = c.bcd;
    EXPECT_TRUE(pages_test::SameBytes(expected, saved)) << c.typed;
  }
}

TEST_F(StPhonesPage, TheFirstRefusalStopsTheSave) {
  const QVDRV_Profile_t p = PhonesProfile();
  page.LoadFromProfile(p);
  // Slots 0, 2 and 5 are edited, so that one valid edit lies on each side of the refused one in
  // saving order.
  Type(1330, "111");
  Type(1332, "12");   // refused
  Type(1335, "222");  // after the refusal: not stored
  QVDRV_Profile_t saved = p;
  EXPECT_FALSE(page.SaveToProfile(saved));
  QVDRV_Profile_t expected = p;
  // The number saved before the refusal stays in the profile, so false from SaveToProfile does not
  // mean that the profile is untouched.
  ASSERT_TRUE(PhoneToBcd("111", expected.StPhones[0]));
  EXPECT_TRUE(pages_test::SameBytes(expected, saved));
}

TEST_F(StPhonesPage, NamesComeBackIntoTheSameEdits) {
  StNamesRecord names;
  page.LoadStNames(names);
  // A record without custom names leaves the edits empty; no default name is shown.
  for (int id : kNameEdit) EXPECT_EQ(Text(id), "") << id;
  Type(1041, "Диспетчер");
  Type(1047, "Охрана");
  page.SaveStNames(names);
  EXPECT_EQ(names.GetPhoneCustomName(1), "Диспетчер");
  EXPECT_EQ(names.GetPhoneCustomName(7), "Охрана");
  EXPECT_EQ(names.GetPhoneCustomName(0), "");
  // Overwrites every name first, so the texts below can come only from the second load. Edit 1040
  // must go back from "x" to empty, which shows that a missing name clears its edit too.
  for (int id : kNameEdit) Type(id, "x");
  page.LoadStNames(names);
  EXPECT_EQ(Text(1041), "Диспетчер");
  EXPECT_EQ(Text(1047), "Охрана");
  EXPECT_EQ(Text(1040), "");
}

TEST_F(StPhonesPage, EveryEditNotifies) {
  page.LoadFromProfile(PhonesProfile());
  ClearMessages();
  for (int n = 0; n < 8; ++n) {
    Type(kPhoneEdit[n], "999");
    Type(kNameEdit[n], "n");
  }
  // Eight slots with two edits each make 16 notices, one for each edit and none of another kind.
  EXPECT_EQ(Messages(), pages_test::Changes(16));
}

}  // namespace
}  // namespace qv
