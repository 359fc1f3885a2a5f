// The "SMS" pages of the oldest model (133) and of the GSM and ST models
// (188): templates, unchanged round trips, numbers and captions, the channel
// rule, incoming and reply choices, minimum intervals, the save order with
// the SMS-centre refusal, edge icons, the LLS flag and the variant flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "edge_page_fixture.h"
#include "engine/profile_sms.h"
#include "pages/gsm_sms_page.h"
#include "pages/oldest_sms_page.h"
#include "resources/dialogs.h"
#include "resources/sms_pages.h"

namespace qv {

// For the checks below (found by argument lookup); internal to this file.
static bool operator==(const BcdPhone& a, const BcdPhone& b) { return std::memcmp(a.Bytes, b.Bytes, 8) == 0; }
// GoogleTest prints a failed comparison through this. Each pass writes two hex digits, a space and
// a terminating zero, and the next pass overwrites that zero, so eight bytes need 8 * 3 + 1 = 25
// characters.
[[maybe_unused]] static void PrintTo(const BcdPhone& p, std::ostream* os) {
  char text[8 * 3 + 1] = {};
  for (int i = 0; i < 8; ++i) std::snprintf(text + 3 * i, 4, "%02X ", p.Bytes[i]);
  *os << text;
}

}  // namespace qv

namespace pages_test {
namespace {

using namespace qv;
using namespace resources::sms_page;

// A field with F in each half byte stands for "no number". It is also the starting value that
// Number fills in.
const BcdPhone kNoNumber = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Uses EXPECT rather than ASSERT because ASSERT needs a function that returns void. If the digits
// do not convert, the test fails with them in the message but goes on with the returned value.
BcdPhone Number(const char* digits) {
  BcdPhone phone = kNoNumber;
  EXPECT_TRUE(PhoneToBcd(digits, phone)) << digits;
  return phone;
}

// The incoming choice sits in bits 0..1 of the settings word and the reply choice in bits 2..4.
uint32_t IncomingMode(const QVDRV_Profile_t& p) { return p.SmsCfg & 3; }
uint32_t ReplyMode(const QVDRV_Profile_t& p) { return (p.SmsCfg >> 2) & 7; }
// Neither argument is masked, so incoming must stay within 0..3 and reply within 0..7, or they
// spill into neighbouring bits. For example, incoming 1 with reply 2 gives the low five bits 1 | 2
// << 2 = 0x09.
void SetModes(QVDRV_Profile_t& p, uint32_t incoming, uint32_t reply) {
  p.SmsCfg = (p.SmsCfg & ~0x1Fu) | incoming | reply << 2;
}

// The shared fixture for both pages. Tests take their input from Plain, change the few fields they
// are about, load it into the page and look at the controls or at the profile saved back.
template <class P>
class SmsPage : public EdgePageTest<P> {
 public:
  // The id tables have five columns for both models, but the GSM dialog has controls for IN1..IN3
  // alone. Loops over live controls must therefore stop at kInputs.
  static constexpr bool kGsm = std::is_same_v<P, CQV3Tab4_GSMSMS>;
  static constexpr int kInputs = kGsm ? 3 : 5;

  // Random bytes with usable numbers, discrete inputs, "all SMS" and replies off.
  QVDRV_Profile_t Plain(uint32_t seed) {
    // The random bytes give the fields a test does not set arbitrary contents, while the fixed
    // seed keeps a failure repeatable.
    QVDRV_Profile_t p = RandomProfile(seed, 0);
    p.Phone1 = Number("79030000001");
    p.Phone2 = Number("79161234567");
    p.Phone3 = Number("123");
    // Mode 0 gives the plain edge icons; another mode would switch them to the pulse icons and
    // make icon checks depend on the seed.
    EditFlags(p, [](QVDRV_Flags_t& f) { f.In1Mode = f.In2Mode = f.In3Mode = f.In4Mode = f.In5Mode = 0; });
    SetModes(p, 0, 4);
    return p;
  }
  // The controls of a channel that the channel rule greys and enables.
  std::vector<int> ChannelControls(int c) const {
    // The distance and period edits are left out on purpose: they also depend on whether their own
    // box is checked, so tests look at them separately.
    std::vector<int> ids = {kFormatCombo[c], kDistanceBox[c], kPeriodBox[c], kIntervalEdit[c]};
    for (int n = 0; n < kInputs; ++n)
      for (int id : {kRisingBox[c][n], kFallingBox[c][n], kRisingIcon[c][n], kFallingIcon[c][n]}) ids.push_back(id);
    return ids;
  }
  // Keeps the order of the ids, so one comparison covers a whole group and a failure shows which
  // position differs.
  std::vector<bool> EnabledList(const std::vector<int>& ids) const {
    std::vector<bool> out;
    for (int id : ids) out.push_back(this->Enabled(id));
    return out;
  }
};

using OldestSms = SmsPage<CTab4_GSMSMS>;
using GsmSms = SmsPage<CQV3Tab4_GSMSMS>;
// Typed tests need a template name, which the two aliases above are not. This alias supplies it,
// while they serve the tests for a single model.
template <class P>
using BothSms = SmsPage<P>;
using SmsPages = ::testing::Types<CTab4_GSMSMS, CQV3Tab4_GSMSMS>;
TYPED_TEST_SUITE(BothSms, SmsPages);

// ---- templates

TEST(SmsTemplates, CarryEveryIdCaptionItemAndLimit) {
  const platform::DialogTemplate& oldest = resources::OldestSmsPageDialog();
  const platform::DialogTemplate& gsm = resources::GsmSmsPageDialog();
  ExpectPageDialog<CTab4_GSMSMS>(oldest, 133, "SMS");
  ExpectPageDialog<CQV3Tab4_GSMSMS>(gsm, 188, "SMS");
  EXPECT_EQ(TemplateControl(oldest, kChannelGroup[0])->text, "Поток 1");
  EXPECT_EQ(TemplateControl(oldest, kChannelGroup[1])->text, "Поток 2");
  EXPECT_EQ(TemplateControl(gsm, kChannelGroup[0])->text, "Поток 1");
  // The GSM template holds a different text for channel 2. It is not what a user reads, because
  // loading a profile rewrites the channel captions from the numbers.
  EXPECT_EQ(TemplateControl(gsm, kChannelGroup[1])->text, "x");

  for (const platform::DialogTemplate* tpl : {&oldest, &gsm}) {
    // Looks for the texts anywhere in the dialog, so neither their order nor extra texts matter
    // here.
    const std::vector<std::string> texts = TextsOf(*tpl);
    for (const char* t :
         {"Номер SMS центра оператора связи: +", "Отправлять SMS сообщения на номер +", "в", "формате",
          "не реже, чем каждые ", "метров", "секунд", "При изменении состояния входов:", "и не чаще, чем 1 раз в",
          "Обработка входящих SMS", "Запретить обработку входящих SMS", "Разрешить обработку SMS только с номера...",
          "Разрешить обработку всех SMS", "Ответы на входящие SMS", "Запретить",
          "Отвечать на SMS, отправленные только с номера 1", "Отвечать на все SMS",
          "Направлять ответы на номер отправителя", "Направлять ответы на номер 1"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    for (int id : {kCentreEdit, kNumberEdit[0], kNumberEdit[1]}) {
      // The limit matches the save rule for typed numbers: 15 digits are accepted and 16 refused.
      EXPECT_EQ(TemplateControl(*tpl, id)->limit, 15) << id;
      EXPECT_TRUE(TemplateControl(*tpl, id)->flags & platform::style::Number) << id;
    }
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(TemplateControl(*tpl, kFormatCombo[c])->items, (std::vector<std::string>{"бинарном", "текстовом"}));
      for (int id : {kDistanceEdit[c], kPeriodEdit[c], kIntervalEdit[c]})
        EXPECT_TRUE(TemplateControl(*tpl, id)->flags & platform::style::Number) << id;
      EXPECT_EQ(TemplateControl(*tpl, kChannelGroup[c])->kind, platform::ControlKind::Group);
    }
    // The first button of each radio set must carry the flag that opens a group, so that the
    // incoming and the reply buttons count as two separate sets.
    EXPECT_TRUE(TemplateControl(*tpl, kIncomingRadio[0])->flags & platform::style::GroupStart);
    EXPECT_TRUE(TemplateControl(*tpl, kReplyRadio[0])->flags & platform::style::GroupStart);
  }
  for (int c = 0; c < 2; ++c) {
    // Runs over five inputs for both models, not kInputs, because the GSM template must also be
    // shown to lack the IN4 and IN5 controls.
    for (int n = 0; n < 5; ++n) {
      for (int id : {kRisingIcon[c][n], kFallingIcon[c][n]}) {
        const platform::ControlTemplate* icon = TemplateControl(oldest, id);
        // ASSERT ends the test here on a missing icon; the next lines read through the pointer.
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->kind, platform::ControlKind::Icon);
        EXPECT_TRUE(icon->flags & platform::style::Notify);
        // Present exactly for n = 0, 1 and 2, that is IN1..IN3.
        EXPECT_EQ(TemplateControl(gsm, id) != nullptr, n < 3) << id;
      }
      for (int id : {kRisingBox[c][n], kFallingBox[c][n]}) {
        EXPECT_EQ(TemplateControl(oldest, id)->kind, platform::ControlKind::Check);
        EXPECT_EQ(TemplateControl(oldest, id)->text, "");
        EXPECT_EQ(TemplateControl(gsm, id) != nullptr, n < 3) << id;
      }
    }
  }
}

// ---- round trips

TYPED_TEST(BothSms, AnUnchangedSaveGivesEveryByteBack) {
  // Several seeds and both marker values are combined, so a bit that the page drops or normalises
  // is likely to show up in at least one profile.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 77u}) {
    for (uint32_t marker : {0u, kExtMarkerValid}) {
      for (bool numbers : {false, true}) {
        SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(marker) + " " + std::to_string(numbers));
        QVDRV_Profile_t in = RandomProfile(seed, marker);
        if (numbers) {  // else whatever the bytes hold, mostly no valid number
          in.Phone1 = Number("79030000001");
          // Sixteen digits use up all eight bytes with no filler left. Typing such a number would
          // be refused, but an untouched one has to pass.
          in.Phone2 = Number("1234567890123456");
          in.Phone3 = Number("555");
        }
        QVDRV_Profile_t out;
        EXPECT_TRUE(this->LoadSave(in, out));
        // An empty list means that no byte differs, including those the page has no control for.
        EXPECT_EQ(DifferentBytes(out, in), std::vector<size_t>{});
      }
    }
  }
}

TYPED_TEST(BothSms, EveryReplyAndIncomingModeLoadsAndSavesBack) {
  // For replies 0..3, bit 0 means "to number 1" and bit 1 "to the sender": 3 checks both boxes.
  // With neither bit set, 0 selects the radio "only number 1". Values 4..7 show as "off", yet an
  // unchanged save must keep the exact value, so 6 stays 6 and does not become 4.
  struct Case {
    uint32_t reply;
    int choice;
    bool toNumber1, toSender;
    uint32_t saved;
  } replies[] = {{0, 1, false, false, 0}, {1, 2, true, false, 1},  {2, 2, false, true, 2},  {3, 2, true, true, 3},
                 {4, 0, false, false, 4}, {5, 0, false, false, 5}, {6, 0, false, false, 6}, {7, 0, false, false, 7}};
  for (const auto& c : replies) {
    SCOPED_TRACE(c.reply);
    QVDRV_Profile_t in = this->Plain(10);
    SetModes(in, 0, c.reply);
    this->page.LoadFromProfile(in);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(this->Checked(kReplyRadio[i]), i == c.choice) << i;
    EXPECT_EQ(this->Checked(kReplyToNumber1Box), c.toNumber1);
    EXPECT_EQ(this->Checked(kReplyToSenderBox), c.toSender);
    EXPECT_EQ(ReplyMode(this->Saved(in)), c.saved);
  }
  // The radios run opposite to the stored values: 0 (all SMS) is the third button, 1 (only number
  // 1) the second, and 2 and 3 both the first, which forbids. Because 2 and 3 look the same on the
  // page, the save has to keep the stored one.
  const int incomingChoice[4] = {2, 1, 0, 0};
  const uint32_t incomingSaved[4] = {0, 1, 2, 3};
  for (uint32_t mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    QVDRV_Profile_t in = this->Plain(11);
    SetModes(in, mode, 4);
    this->page.LoadFromProfile(in);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(this->Checked(kIncomingRadio[i]), i == incomingChoice[mode]) << i;
    EXPECT_EQ(IncomingMode(this->Saved(in)), incomingSaved[mode]);
  }
}

// ---- numbers, captions and the channel rule

TYPED_TEST(BothSms, NumbersShowAsTheirDigitsOrAsNoneAndCaptionTheirControls) {
  // Phone1 is the SMS centre, Phone2 the number of channel 1 and Phone3 that of channel 2. The
  // radio and reply captions quote "number 1", which is Phone2 and not Phone1.
  QVDRV_Profile_t in = this->Plain(12);
  in.Phone1 = kNoNumber;
  in.Phone3 = kNoNumber;
  this->page.LoadFromProfile(in);
  EXPECT_EQ(this->Text(kNumberEdit[0]), "79161234567");
  // A missing number shows as "---" for channel 2 and the centre, but as an empty edit for channel
  // 1. The channel rule treats the two texts differently.
  EXPECT_EQ(this->Text(kNumberEdit[1]), "---");
  EXPECT_EQ(this->Text(kCentreEdit), "---");
  EXPECT_EQ(this->Text(kChannelGroup[0]), "SMS сообщения для номера +79161234567");
  // The caption is built from digits only, so "---" leaves it empty even though the channel
  // remains usable.
  EXPECT_EQ(this->Text(kChannelGroup[1]), "");
  EXPECT_EQ(this->Text(kIncomingRadio[1]), "Разрешить обработку SMS только с номера +79161234567");
  EXPECT_EQ(this->Text(kReplyRadio[1]), "Отвечать на SMS только с номера +79161234567");
  EXPECT_EQ(this->Text(kReplyToNumber1Box), "Направлять ответы на номер +79161234567");
  // "---" is a number for the channel rule: channel 2 stays usable.
  EXPECT_EQ(this->EnabledList(this->ChannelControls(1)), std::vector<bool>(this->ChannelControls(1).size(), true));
  // The dashes are display text: saving them must give the "no number" bytes again.
  const QVDRV_Profile_t out = this->Saved(in);
  EXPECT_EQ(out.Phone3, kNoNumber);
  EXPECT_EQ(out.Phone1, kNoNumber);

  // A text that is not digits only gives the captions without a number.
  this->Type(kNumberEdit[0], "12-3");
  EXPECT_EQ(this->Text(kChannelGroup[0]), "");
  EXPECT_EQ(this->Text(kIncomingRadio[1]), "Разрешить обработку SMS");
  EXPECT_EQ(this->Text(kReplyRadio[1]), "Отвечать на SMS");
  EXPECT_EQ(this->Text(kReplyToNumber1Box), "Направлять ответы на номер");
}

TYPED_TEST(BothSms, AnEmptyChannelNumberGreysTheChannelAndATypedOneEnablesIt) {
  QVDRV_Profile_t in = this->Plain(13);
  in.Phone2 = kNoNumber;
  // The mask is read into its form, changed and written back so that the edge bits keep their
  // random values. Bits 0x08 and 0x04 of byte 1 are the distance and period bits, 0x0800 and
  // 0x0400 in the stored mask word.
  SmsMaskForm mask{};
  ProfileToSmsMask1(mask, in);
  mask.Bytes[1] = static_cast<uint8_t>((mask.Bytes[1] & ~0x0C) | 0x08);  // by distance on, by time off
  SmsMask1ToProfile(mask, in);
  this->page.LoadFromProfile(in);
  const std::vector<int> channel1 = this->ChannelControls(0);
  EXPECT_EQ(this->Text(kNumberEdit[0]), "");
  // An empty edit still gets the full caption ending in a bare "+", unlike a text with other
  // characters, which drops the caption or its number.
  EXPECT_EQ(this->Text(kChannelGroup[0]), "SMS сообщения для номера +");
  EXPECT_EQ(this->Text(kIncomingRadio[1]), "Разрешить обработку SMS только с номера +");
  EXPECT_EQ(this->EnabledList(channel1), std::vector<bool>(channel1.size(), false));
  EXPECT_FALSE(this->Enabled(kDistanceEdit[0]));
  EXPECT_FALSE(this->Enabled(kPeriodEdit[0]));

  this->ClearMessages();
  this->Type(kNumberEdit[0], "123");
  // One typed number rewrites four captions and enables a whole channel, but the page must report
  // it as a single change.
  EXPECT_EQ(this->Messages(), Changes(1));
  EXPECT_EQ(this->EnabledList(channel1), std::vector<bool>(channel1.size(), true));
  EXPECT_TRUE(this->Enabled(kDistanceEdit[0]));  // its box is checked
  EXPECT_FALSE(this->Enabled(kPeriodEdit[0]));   // its box is not
  EXPECT_EQ(this->Text(kChannelGroup[0]), "SMS сообщения для номера +123");
  EXPECT_EQ(this->Saved(in).Phone2, Number("123"));

  // Emptying the edit greys the channel again, including the distance edit whose box is still
  // checked: the channel rule outranks the box.
  this->Type(kNumberEdit[0], "");
  EXPECT_EQ(this->EnabledList(channel1), std::vector<bool>(channel1.size(), false));
  EXPECT_FALSE(this->Enabled(kDistanceEdit[0]));
  // Channel 2 never followed channel 1.
  EXPECT_TRUE(this->Enabled(kFormatCombo[1]));
}

TYPED_TEST(BothSms, TypedNumbersThatCannotBeStoredAreRefused) {
  // The shortest accepted number has three digits. Leading zeros are fine ("0001"), but a number
  // made of zeros alone ("000") is not. Rows with accepted = false leave saved empty because it is
  // not compared.
  struct Case {
    const char* typed;
    bool accepted;
    BcdPhone saved;
  } cases[] = {
      {"5551234", true, Number("5551234")},
      {"", true, kNoNumber},
      {"---", true, kNoNumber},
      {"0001", true, Number("0001")},
      {"123456789012345", true, Number("123456789012345")},
      {"12", false, {}},
      {"000", false, {}},
      {"1234567890123456", false, {}},  // more than 15 digits
  };
  // The centre and both channel numbers go through the same table; they differ just in what "---"
  // does.
  for (int edit : {kNumberEdit[0], kNumberEdit[1], kCentreEdit}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(edit) + " " + c.typed);
      const QVDRV_Profile_t in = this->Plain(14);
      this->page.LoadFromProfile(in);
      this->Type(edit, c.typed);
      EXPECT_EQ(this->Text(edit), c.typed);  // the edit cuts nothing
      bool ok = false;
      const QVDRV_Profile_t out = this->Saved(in, &ok);
      // In a channel edit "---" erases the number, while in the centre edit it leaves the stored
      // Phone1 alone, so the table's kNoNumber does not apply there.
      const bool centreKeeps = edit == kCentreEdit && std::string(c.typed) == "---";  // not digits: kept
      EXPECT_EQ(ok, c.accepted);
      if (!c.accepted || centreKeeps) continue;
      EXPECT_EQ(edit == kCentreEdit ? out.Phone1 : edit == kNumberEdit[0] ? out.Phone2 : out.Phone3, c.saved);
    }
  }
}

TYPED_TEST(BothSms, AStoredNumberOfSixteenDigitsShowsWholeAndStays) {
  QVDRV_Profile_t in = this->Plain(16);
  // One digit more than a user may type. The digit limit must not cut the text on loading nor
  // refuse the save while the edit is untouched.
  in.Phone2 = Number("1234567890123456");
  this->page.LoadFromProfile(in);
  EXPECT_EQ(this->Text(kNumberEdit[0]), "1234567890123456");
  EXPECT_EQ(this->Saved(in).Phone2, in.Phone2);
}

TYPED_TEST(BothSms, AnInvalidStoredChannelNumberStaysWhileItsEditIsUntouched) {
  QVDRV_Profile_t in = this->Plain(15);
  // The half bytes read 1, 2, 3, 4 and then A, which is not a decimal digit.
  in.Phone2 = {{0x12, 0x34, 0xAB, 0xFF, 0x00, 0x00, 0x00, 0x00}};  // no number a controller could use
  // Eleven filler half bytes followed by five zeros.
  in.Phone3 = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x00}};  // all zeros: no number either
  this->page.LoadFromProfile(in);
  // An invalid number looks just like a missing one, so the text alone cannot tell them apart. The
  // save has to compare the edit with what was loaded, or it would overwrite these bytes.
  EXPECT_EQ(this->Text(kNumberEdit[0]), "");
  EXPECT_EQ(this->Text(kNumberEdit[1]), "---");
  QVDRV_Profile_t out = this->Saved(in);
  EXPECT_EQ(out.Phone2, in.Phone2);
  EXPECT_EQ(out.Phone3, in.Phone3);
  // Erased back to what the load showed is left as loaded; a typed number replaces it.
  this->Type(kNumberEdit[0], "1");
  this->Type(kNumberEdit[0], "");
  EXPECT_EQ(this->Saved(in).Phone2, in.Phone2);
  this->Type(kNumberEdit[0], "9876");
  // Channel 2 was loaded as "---", so an empty text counts as a change here and erases the number,
  // whereas in channel 1 the empty text equals the loaded one and changes nothing.
  this->Type(kNumberEdit[1], "");
  out = this->Saved(in);
  EXPECT_EQ(out.Phone2, Number("9876"));
  EXPECT_EQ(out.Phone3, kNoNumber);
}

// The SMS centre: digits are the new number and may be refused; the numbers
// and periods are written before, the masks and the settings word not.
TYPED_TEST(BothSms, ARefusedSmsCentreFailsTheSaveAfterTheNumbersAndPeriods) {
  // A refused text leaves the old centre in place. "---" is accepted and keeps it too, while an
  // empty text is accepted and erases it.
  struct Case {
    const char* typed;
    bool ok;
    BcdPhone saved;
  } cases[] = {{"12", false, Number("79030000001")},
               {"000", false, Number("79030000001")},
               {"1", false, Number("79030000001")},
               {"---", true, Number("79030000001")},
               {"", true, kNoNumber},
               {"79261112233", true, Number("79261112233")},
               {"123", true, Number("123")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QVDRV_Profile_t in = this->Plain(16);
    this->page.LoadFromProfile(in);
    this->Type(kCentreEdit, c.typed);
    // The edits below touch each stage of the save: a number and a distance, which come before the
    // centre, and an interval, a format and a mask bit, which come after it.
    this->Type(kNumberEdit[0], "5550001");
    this->Type(kDistanceEdit[1], "4321");
    this->Type(kIntervalEdit[0], "9");
    // Picks the format that is not selected now, so this is a real change whatever the random
    // bytes hold.
    this->Choose(kFormatCombo[0], this->Sel(kFormatCombo[0]) == 0 ? 1 : 0);
    this->UserClick(kPeriodBox[1]);
    // Starts as the opposite of the expected result, so a save that never sets it cannot pass.
    bool ok = !c.ok;
    const QVDRV_Profile_t out = this->Saved(in, &ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(out.Phone1, c.saved);
    // Expected in both outcomes: a refused centre does not take back what was written before it.
    EXPECT_EQ(out.Phone2, Number("5550001"));
    EXPECT_EQ(out.SmsPeriod1B, 4321);
    // The mask and the settings word differ from the input exactly when the centre was accepted.
    EXPECT_EQ(out.SmsMask2 != in.SmsMask2, c.ok);
    EXPECT_EQ(out.SmsCfg != in.SmsCfg, c.ok);
    if (c.ok) {
      // Bits 18..24 hold the minimum interval of channel 1 in steps of 5 seconds, so the typed 9
      // is stored as 9.
      EXPECT_EQ((out.SmsCfg >> 18) & 0x7F, 9u);
    }
  }
}

TYPED_TEST(BothSms, APeriodBeyondSixteenBitsIsRefusedAfterTheNumbers) {
  const QVDRV_Profile_t in = this->Plain(17);
  this->page.LoadFromProfile(in);
  this->Type(kNumberEdit[1], "4445556");
  // 65536 is 0x10000 and would become 0 in a 16-bit field, so the save must refuse it instead of
  // cutting it.
  this->Type(kPeriodEdit[0], "65536");
  bool ok = true;
  QVDRV_Profile_t out = this->Saved(in, &ok);
  EXPECT_FALSE(ok);
  // The new number is already in the output when the period is refused, so the caller gets a
  // partly updated profile.
  EXPECT_EQ(out.Phone3, Number("4445556"));
  EXPECT_EQ(out.SmsPeriod2A, in.SmsPeriod2A);
  // The largest value that fits. It is typed into the same page, which shows that a refused save
  // leaves the page usable.
  this->Type(kPeriodEdit[0], "65535");
  out = this->Saved(in, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out.SmsPeriod2A, 65535);
}

// ---- incoming and reply choices

TYPED_TEST(BothSms, TheIncomingChoiceRulesTheReplyControls) {
  QVDRV_Profile_t in = this->Plain(18);
  SetModes(in, 0, 2);  // all SMS; replies to all, sent to the sender
  this->page.LoadFromProfile(in);
  const std::vector<int> reply = {kReplyRadio[0], kReplyRadio[1], kReplyRadio[2], kReplyToSenderBox,
                                  kReplyToNumber1Box};
  EXPECT_EQ(this->EnabledList(reply), std::vector<bool>(5, true));

  this->ClearMessages();
  // The arguments are the first and last radio of the set and then the clicked one. The first
  // choice forbids incoming SMS, so there is nothing to reply to and all five reply controls are
  // greyed.
  this->ClickRadio(kIncomingRadio[0], kIncomingRadio[2], kIncomingRadio[0]);
  EXPECT_EQ(this->Messages(), Changes(1));
  EXPECT_EQ(this->EnabledList(reply), std::vector<bool>(5, false));

  this->ClickRadio(kIncomingRadio[0], kIncomingRadio[2], kIncomingRadio[2]);
  EXPECT_EQ(this->EnabledList(reply), std::vector<bool>(5, true));

  // Only from number 1 while replying to all: the reply becomes "only number 1".
  this->ClickRadio(kIncomingRadio[0], kIncomingRadio[2], kIncomingRadio[1]);
  EXPECT_TRUE(this->Checked(kReplyRadio[1]));
  EXPECT_FALSE(this->Checked(kReplyRadio[2]));
  // "Off" and "only number 1" stay available; "reply to all" and both destinations make no sense
  // when SMS come from number 1 alone.
  EXPECT_EQ(this->EnabledList(reply), (std::vector<bool>{true, true, false, false, false}));
  const QVDRV_Profile_t out = this->Saved(in);
  EXPECT_EQ(IncomingMode(out), 1u);
  // The forced choice is really stored: the low five bits go from 0x08 (all SMS, reply to the
  // sender) to 0x01.
  EXPECT_EQ(ReplyMode(out), 0u);

  // Back to all SMS: the destinations follow the reply choice.
  this->ClickRadio(kIncomingRadio[0], kIncomingRadio[2], kIncomingRadio[2]);
  // The earlier "reply to all" is not restored. The reply choice is still "only number 1", so its
  // radios are usable again but the destinations remain greyed.
  EXPECT_EQ(this->EnabledList(reply), (std::vector<bool>{true, true, true, false, false}));
}

TYPED_TEST(BothSms, OneReplyDestinationAlwaysStaysChosen) {
  QVDRV_Profile_t in = this->Plain(19);
  SetModes(in, 0, 4);
  this->page.LoadFromProfile(in);
  EXPECT_FALSE(this->Enabled(kReplyToSenderBox));
  this->ClearMessages();
  // With replies off neither destination is checked. Choosing "reply to all" therefore checks the
  // sender box itself, which gives reply mode 2, and still counts as one change.
  this->ClickRadio(kReplyRadio[0], kReplyRadio[2], kReplyRadio[2]);
  EXPECT_EQ(this->Messages(), Changes(1));
  EXPECT_TRUE(this->Checked(kReplyToSenderBox));
  EXPECT_FALSE(this->Checked(kReplyToNumber1Box));
  EXPECT_TRUE(this->Enabled(kReplyToSenderBox));
  EXPECT_EQ(ReplyMode(this->Saved(in)), 2u);

  this->UserClick(kReplyToSenderBox);  // would leave none: checked again
  EXPECT_TRUE(this->Checked(kReplyToSenderBox));
  // With both destinations checked, either one may be cleared: mode 3 becomes 1 when the sender is
  // dropped.
  this->UserClick(kReplyToNumber1Box);
  EXPECT_EQ(ReplyMode(this->Saved(in)), 3u);
  this->UserClick(kReplyToSenderBox);
  EXPECT_FALSE(this->Checked(kReplyToSenderBox));
  EXPECT_EQ(ReplyMode(this->Saved(in)), 1u);
  this->UserClick(kReplyToNumber1Box);  // the last one: checked again
  EXPECT_TRUE(this->Checked(kReplyToNumber1Box));

  // The number 1 box is still checked but greyed, and must not leak into the saved value: the mode
  // is 0, not 1.
  this->ClickRadio(kReplyRadio[0], kReplyRadio[2], kReplyRadio[1]);
  EXPECT_FALSE(this->Enabled(kReplyToNumber1Box));
  EXPECT_EQ(ReplyMode(this->Saved(in)), 0u);
  this->ClickRadio(kReplyRadio[0], kReplyRadio[2], kReplyRadio[0]);
  EXPECT_EQ(ReplyMode(this->Saved(in)), 4u);
}

// A load changes no stored choice: only-number-1 with a reply to all stays.
TYPED_TEST(BothSms, ALoadKeepsAReplyToAllBesideIncomingFromNumber1) {
  for (uint32_t reply : {1u, 2u, 3u}) {
    QVDRV_Profile_t in = this->Plain(20);
    SetModes(in, 1, reply);
    this->page.LoadFromProfile(in);
    // The radio is checked and greyed at the same time. A click on the incoming choice would move
    // the reply to "only number 1", but doing so on load would change a profile the user never
    // edited.
    EXPECT_TRUE(this->Checked(kReplyRadio[2]));
    EXPECT_FALSE(this->Enabled(kReplyRadio[2]));
    EXPECT_FALSE(this->Enabled(kReplyToSenderBox));
    EXPECT_EQ(this->Saved(in).SmsCfg, in.SmsCfg) << reply;
  }
}

// ---- minimum intervals

TYPED_TEST(BothSms, TheMinimumIntervalShowsItsSecondsAndBecomesOneWhenLeftAtZero) {
  QVDRV_Profile_t in = this->Plain(21);
  SmsCfgForm form{};
  ProfileToSmsCfg(form, in);
  // Bytes 1 and 2 of the form are the intervals of channels 1 and 2. They are set to both ends of
  // the 7-bit range.
  form.Bytes[1] = 0;
  form.Bytes[2] = 127;
  // Mask 0x0003FF80 covers bits 7..17, which have no control. They are taken before the word is
  // rebuilt and merged back after it, so the input still has something there for the save to
  // preserve.
  const uint32_t otherBits = in.SmsCfg & 0x0003FF80;
  SmsCfgToProfile(form, in);
  in.SmsCfg |= otherBits;
  this->page.LoadFromProfile(in);
  EXPECT_EQ(this->Text(kIntervalEdit[0]), "0");
  EXPECT_EQ(this->Text(kIntervalStatic[0]), "x5 = 0 секунд");
  // 127 * 5 = 635 seconds, the longest interval that can be stored.
  EXPECT_EQ(this->Text(kIntervalStatic[1]), "x5 = 635 секунд");
  EXPECT_EQ(this->Saved(in).SmsCfg, in.SmsCfg);  // a stored 0 survives

  this->ClearMessages();
  // The correction from 0 to 1 happens when the edit loses focus, not on load or save. It changes
  // what will be saved, so it is reported as a change.
  this->LoseFocus(kIntervalEdit[0]);
  EXPECT_EQ(this->Text(kIntervalEdit[0]), "1");
  EXPECT_EQ(this->Text(kIntervalStatic[0]), "x5 = 5 секунд");
  EXPECT_EQ(this->Messages(), Changes(1));
  // An empty edit counts as 0 and is corrected in the same way.
  this->Type(kIntervalEdit[0], "");
  this->LoseFocus(kIntervalEdit[0]);
  EXPECT_EQ(this->Text(kIntervalEdit[0]), "1");
  this->LoseFocus(kIntervalEdit[1]);  // not 0: unchanged
  EXPECT_EQ(this->Text(kIntervalEdit[1]), "127");

  this->Type(kIntervalEdit[1], "127");
  const QVDRV_Profile_t out = this->Saved(in);
  // Bits 18..24 belong to channel 1 and bits 25..31 to channel 2.
  EXPECT_EQ((out.SmsCfg >> 18) & 0x7F, 1u);
  EXPECT_EQ((out.SmsCfg >> 25) & 0x7F, 127u);
  // 200 does not fit the 7 bits: the save is refused.
  this->Type(kIntervalEdit[1], "200");
  // The text beside the edit follows the typed value even when it cannot be stored; the range is
  // checked at the save.
  EXPECT_EQ(this->Text(kIntervalStatic[1]), "x5 = 1000 секунд");
  bool ok = true;
  this->Saved(in, &ok);
  EXPECT_FALSE(ok);
}

// ---- masks and bits the page does not show

TYPED_TEST(BothSms, EdgeAndPeriodBoxesWriteTheirMaskBitsAndTheRestStays) {
  QVDRV_Profile_t in = this->Plain(22);
  // Channel 1 starts with its bits clear and channel 2 with them set, so the same kind of click
  // sets bits in one mask and clears them in the other.
  in.SmsMask1 = 0;
  in.SmsMask2 = 0xFFFF;
  // The alternating bits give intervals of 42 and 85, neither of them 0, and leave a pattern in
  // bits 7..17 that a rebuilt word would lose.
  in.SmsCfg = 0xAAAAAAAA & ~0x1Fu;  // all SMS, replies only to number 1
  this->page.LoadFromProfile(in);
  for (int n = 0; n < TestFixture::kInputs; ++n) {
    this->UserClick(kRisingBox[0][n]);
    this->UserClick(kFallingBox[1][n]);
  }
  this->UserClick(kPeriodBox[0]);
  this->UserClick(kDistanceBox[1]);
  const QVDRV_Profile_t out = this->Saved(in);
  // Input n has its rising bit at 2n and its falling bit at 2n + 1. Three rising boxes give 1 + 4
  // + 16 = 0x0015, five give 0x0155; the falling masks are those values shifted left by one.
  const uint16_t rising = TestFixture::kGsm ? 0x0015 : 0x0155;
  const uint16_t falling = TestFixture::kGsm ? 0x002A : 0x02AA;
  EXPECT_EQ(out.SmsMask1, rising | 0x0400);
  // On the GSM page this is 0xF7D5. Bits 12..15, and there also the IN4 and IN5 bits, have no
  // control and must stay set.
  EXPECT_EQ(out.SmsMask2, static_cast<uint16_t>(0xFFFF & ~falling & ~0x0800));
  // Bits 7..17 of the settings word have no control and stay.
  EXPECT_EQ(out.SmsCfg & 0x0003FF80, in.SmsCfg & 0x0003FF80);
  // Covers the whole word, so the interval, format and mode bits are checked along with the hidden
  // ones.
  EXPECT_EQ(out.SmsCfg, in.SmsCfg);
}

TEST_F(GsmSms, TheIn4AndIn5MaskBitsSurviveASave) {
  // Bits 6..7 belong to IN4 and bits 8..9 to IN5: 0x00C0 is both edges of IN4, 0x0300 both edges
  // of IN5, and 0x0140 the rising edge of each.
  for (uint16_t bits : {0x0000, 0x00C0, 0x0300, 0x03C0, 0x0140}) {
    QVDRV_Profile_t in = Plain(23);
    in.SmsMask1 = bits;
    // IN1 rising starts set here and clear in channel 1. The two clicks force both masks to be
    // rewritten, one by setting a bit and the other by clearing it.
    in.SmsMask2 = static_cast<uint16_t>(bits | 0x0001);
    page.LoadFromProfile(in);
    UserClick(kRisingBox[0][0]);
    UserClick(kRisingBox[1][0]);
    const QVDRV_Profile_t out = Saved(in);
    EXPECT_EQ(out.SmsMask1, bits | 0x0001);
    EXPECT_EQ(out.SmsMask2, bits);
  }
}

// ---- edge icons, input modes, LLS and variant flags

TYPED_TEST(BothSms, EdgeIconsFollowTheBoxesAndModesAndAClickTogglesTheirBox) {
  QVDRV_Profile_t in = this->Plain(24);
  in.SmsMask1 = 0x0001;  // IN1 rising
  in.SmsMask2 = 0x0008;  // IN2 falling
  this->page.LoadFromProfile(in);
  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < TestFixture::kInputs; ++n) {
      EXPECT_EQ(this->ToolTip(kRisingBox[c][n]), "Возрастающий");
      EXPECT_EQ(this->ToolTip(kFallingBox[c][n]), "Падающий");
    }
  }
  EXPECT_EQ(this->IconOf(kRisingIcon[0][0]), kIconRisingOn);
  EXPECT_EQ(this->IconOf(kFallingIcon[0][0]), kIconFallingOff);
  EXPECT_EQ(this->IconOf(kFallingIcon[1][1]), kIconFallingOn);
  EXPECT_EQ(this->IconOf(kRisingIcon[1][1]), kIconRisingOff);

  this->ClearMessages();
  // Input 0 is IN1. Its mode applies to both channels, so their icons switch to the pulse set
  // while the boxes keep their state.
  this->page.SetInputMode(0, 1);
  EXPECT_GE(this->ChangeCount(), 1u);
  EXPECT_EQ(this->IconOf(kRisingIcon[0][0]), kIconPulseRisingOn);
  EXPECT_EQ(this->IconOf(kFallingIcon[0][0]), kIconPulseFallingOff);
  EXPECT_EQ(this->IconOf(kRisingIcon[1][0]), kIconPulseRisingOff);
  // Pressing an icon acts on the box beside it, and the icon is then redrawn from the box.
  this->Press(kFallingIcon[1][0]);
  EXPECT_TRUE(this->Checked(kFallingBox[1][0]));
  EXPECT_EQ(this->IconOf(kFallingIcon[1][0]), kIconPulseFallingOn);
  this->ClearMessages();
  this->Press(kRisingIcon[0][0]);
  EXPECT_EQ(this->Messages(), Changes(1));
  EXPECT_FALSE(this->Checked(kRisingBox[0][0]));
  EXPECT_EQ(this->IconOf(kRisingIcon[0][0]), kIconPulseRisingOff);
  // The mode is not stored by the page; the edges are.
  const QVDRV_Profile_t out = this->Saved(in);
  EXPECT_EQ(FlagsOf(out).In1Mode, 0);
  EXPECT_EQ(out.SmsMask1, 0x0000);
  // The stored 0x0008 (IN2 falling) plus 0x0002 for the IN1 falling box checked through its icon.
  EXPECT_EQ(out.SmsMask2, 0x000A);
}

TYPED_TEST(BothSms, EveryUserChangeNotifiesOnce) {
  this->page.LoadFromProfile(this->Plain(25));
  // The actions run on one page in this order, so each starts from the state the previous ones
  // left. They cover edits, a combo box, check boxes, an icon and both radio sets.
  std::vector<std::function<void()>> changes = {
      [&] { this->Type(kCentreEdit, "123"); },
      [&] { this->Type(kNumberEdit[1], "456"); },
      [&] { this->Type(kDistanceEdit[0], "1"); },
      [&] { this->Type(kPeriodEdit[1], "1"); },
      [&] { this->Type(kIntervalEdit[0], "3"); },
      [&] { this->Choose(kFormatCombo[1], 1); },
      [&] { this->UserClick(kDistanceBox[0]); },
      [&] { this->UserClick(kRisingBox[1][2]); },
      [&] { this->Press(kFallingIcon[0][1]); },
      [&] { this->ClickRadio(kIncomingRadio[0], kIncomingRadio[2], kIncomingRadio[1]); },
      [&] { this->ClickRadio(kReplyRadio[0], kReplyRadio[2], kReplyRadio[0]); },
  };
  this->ExpectOneChangeEach(changes);
  this->ClearMessages();
  this->page.LoadFromProfile(this->Plain(26));
  // A load is not silent either. Only a lower bound is checked, because the exact number of
  // messages during a load is not fixed here.
  EXPECT_GE(this->ChangeCount(), 2u);
}

TEST_F(OldestSms, AnLlsSensorChecksAndGreysTheIn5BoxesOfBothChannels) {
  QVDRV_Profile_t in = Plain(27);
  in.SmsMask1 = 0;
  in.SmsMask2 = 0;
  page.LoadFromProfile(in);
  // The IN5 boxes: 1300 and 1301 are in channel 1, 1045 and 1046 in channel 2.
  const std::vector<int> boxes = {1300, 1301, 1045, 1046};
  // Index -1 is not an input but the LLS flag.
  page.SetInputMode(-1, 1);
  for (int id : boxes) {
    EXPECT_TRUE(Checked(id)) << id;
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // With the box greyed a press on its icon must do nothing, so the icons keep showing the checked
  // state.
  for (int id : {kRisingIcon[0][4], kFallingIcon[0][4], kRisingIcon[1][4], kFallingIcon[1][4]}) {
    Press(id);
    EXPECT_EQ(IconOf(id), id == kRisingIcon[0][4] || id == kRisingIcon[1][4] ? kIconRisingOn : kIconFallingOn);
  }
  for (int id : boxes) EXPECT_TRUE(Checked(id)) << id;
  // The ticks the sensor shows are not saved: the stored bits stay.
  const QVDRV_Profile_t out = Saved(in);
  EXPECT_EQ(out.SmsMask1, 0);
  EXPECT_EQ(out.SmsMask2, 0);
  // A number typed into the channel keeps them greyed.
  Type(kNumberEdit[0], "");
  // Emptying and retyping the number runs the channel rule in both directions. Box 1299 shows that
  // the channel was enabled again, while the IN5 box must be skipped.
  Type(kNumberEdit[0], "777");
  EXPECT_FALSE(Enabled(1300));
  EXPECT_TRUE(Enabled(1299));

  // Switching the sensor off gives the boxes back to the user but does not restore the earlier
  // ticks.
  page.SetInputMode(-1, 0);
  for (int id : boxes) {
    EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(Checked(id)) << id;
  }
  // A channel without a number keeps all its controls greyed.
  Type(kNumberEdit[0], "");
  // Switching the sensor off must look at the channel number before it enables anything: channel 1
  // is empty and stays greyed, while channel 2 has a number and comes back.
  page.SetInputMode(-1, 1);
  page.SetInputMode(-1, 0);
  EXPECT_FALSE(Enabled(1300));
  EXPECT_TRUE(Enabled(1045));
}

TEST_F(GsmSms, TheLlsFlagIsKeptOnlyAndTheVariantFlagsGreyIn3WhileEitherIsSet) {
  QVDRV_Profile_t in = Plain(28);
  page.LoadFromProfile(in);
  // On this page the LLS flag greys nothing, not even the last input it has, IN3.
  page.SetInputMode(-1, 1);
  EXPECT_TRUE(Enabled(kRisingBox[0][2]));
  // The rising and falling box and icon of IN3 for both channels, eight ids in all.
  const std::vector<int> in3 = {1031, 1032, 1069, 1054, 1041, 1042, 1080, 1059};
  ClearMessages();
  page.SetModelOptions(0, 1);
  EXPECT_EQ(EnabledList(in3), std::vector<bool>(8, false));
  // The second flag is dropped while the first is set. The controls may come back only when both
  // are 0, so the page has to judge the pair and not the flag that changed.
  page.SetModelOptions(1, 0);
  EXPECT_EQ(EnabledList(in3), std::vector<bool>(8, false));  // still greyed by a
  Type(kNumberEdit[0], "");
  Type(kNumberEdit[0], "321");  // the channel rule keeps them greyed too
  EXPECT_FALSE(Enabled(1031));
  EXPECT_TRUE(Enabled(1029));
  page.SetModelOptions(0, 0);
  EXPECT_EQ(EnabledList(in3), std::vector<bool>(8, true));
  // Without a channel number nothing of the channel comes back.
  Type(kNumberEdit[1], "");
  // Setting and clearing the flags must not enable IN3 in channel 2, which has no number now;
  // channel 1 has one and does recover.
  page.SetModelOptions(1, 1);
  page.SetModelOptions(0, 0);
  EXPECT_FALSE(Enabled(1041));
  EXPECT_TRUE(Enabled(1031));
  // SetModelOptions itself sends nothing; the typing did.
  ClearMessages();
  page.SetModelOptions(1, 0);
  EXPECT_EQ(Messages(), Changes(0));
}

}  // namespace
}  // namespace pages_test
