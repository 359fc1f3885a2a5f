// The ST parameter list page (221): template, load and save, names, messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/st_names_record.h"
#include "engine/profile_st_tables.h"
#include "hosted_page.h"
#include "pages/st_param_list_page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "raw_profile.h"
#include "resources/dialogs.h"
#include "resources/st_rule_pages.h"
#include "template_checks.h"
#include "test_pages.h"

namespace pages_test {
namespace {

using namespace qv;
using namespace platform;
using namespace resources;

// Reads a row's four stored bytes as one number, most significant byte first, whatever the byte
// order of the host. The bytes 08 00 00 05 give 2 << 26 | 5: type 2 above bit 25 and argument 5 in
// the low 26 bits.
uint32_t Word(const QVDRV_Profile_t& p, int i) {
  const uint8_t* w = p.StParams[i].Word;
  return uint32_t(w[0]) << 24 | uint32_t(w[1]) << 16 | uint32_t(w[2]) << 8 | w[3];
}

// The inverse of Word: byte 0 takes the shift of 24 and byte 3 the shift of 0.
void SetWord(QVDRV_Profile_t& p, int i, uint32_t word) {
  for (int b = 0; b < 4; ++b) p.StParams[i].Word[b] = uint8_t(word >> (24 - 8 * b));
}

// Repeats a whole string, because a Cyrillic letter takes more than one byte in UTF-8 and the
// count-and-char constructor of std::string cannot repeat it.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

using StParamListPage = HostedPage<CQVSTTab_ParamList>;

TEST(StParamListTemplate, HasItsSizeLabelsAndRowControls) {
  const DialogTemplate& tpl = StParamListDialog();
  ExpectChildDialog(tpl, 221, 458, 230);
  std::vector<int> ids;
  std::vector<std::string> labels;
  // Held in a std::function so that the lambda can call itself for nested controls. A parent is
  // recorded before its children, so ids and labels come out in template order; a control with
  // neither a positive id nor a text is skipped.
  std::function<void(const std::vector<ControlTemplate>&)> walk = [&](const std::vector<ControlTemplate>& list) {
    for (const ControlTemplate& c : list) {
      if (c.id > 0)
        ids.push_back(c.id);
      else if (!c.text.empty())
        labels.push_back(c.text);
      walk(c.children);
    }
  };
  walk(tpl.controls);
  std::vector<int> expected;
  // The order counts as well as the set: type, argument and name of one row come before those of
  // the next.
  for (const StParamRowIds& r : kStParamRowIds) expected.insert(expected.end(), {r.type, r.argument, r.name});
  EXPECT_EQ(ids, expected);
  std::vector<std::string> expectedLabels;
  // The rows stand in two blocks, each with its own three headings. The second block numbers its
  // rows 16 + 1 to 16 + 16, that is 17 to 32.
  for (int block = 0; block < 2; ++block) {
    expectedLabels.insert(expectedLabels.end(), {"Параметр", "Аргументы", "Название"});
    for (int n = 1; n <= 16; ++n) expectedLabels.push_back(std::to_string(block * 16 + n));
  }
  EXPECT_EQ(labels, expectedLabels);
}

TEST_F(StParamListPage, TypeListsHoldTheEightKinds) {
  for (const StParamRowIds& r : kStParamRowIds) {
    ASSERT_EQ(ComboGetCount(Page(), r.type), 8);
    EXPECT_EQ(ComboGetCurSel(Page(), r.type), 0);
  }
  const std::vector<std::string> kinds = {"Цифровой вход", "Аналоговый вход", "Частота",    "Счетчик",
                                          "Источник 5",    "Источник 6",      "Источник 7", "Источник 8"};
  // The item texts are compared on the last row, while the loop above checks the item count and
  // the selection of every row.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ComboGetLBText(Page(), kStParamRowIds[31].type, i), kinds[i]);
}

// Types without an item, arguments of other types, wide digital-input
// arguments: every word stays; an edit rewrites its own word only.
TEST_F(StParamListPage, UnchangedSaveGivesEveryByteBackAndAnEditOnlyItsWord) {
  for (uint32_t seed : kRawSeeds) {
    SCOPED_TRACE(seed);
    const QVDRV_Profile_t in = RawProfile(seed);
    QVDRV_Profile_t out = ExpectUnchangedSave(in);
    // The edit follows the unchanged save on the same loaded page, and out already holds that
    // save's result, so any other row that moved would show up in the byte comparison.
    Choose(kStParamRowIds[6].type, 0);
    SetDlgItemText(Page(), kStParamRowIds[6].argument, "N:3");
    ASSERT_TRUE(page_->SaveToProfile(out));
    QVDRV_Profile_t expected = in;
    // Type 0 puts nothing in the upper bits, so the whole word equals the argument 3.
    SetWord(expected, 6, 3);
    EXPECT_EQ(Bytes(out), Bytes(expected)) << seed;
  }
}

TEST_F(StParamListPage, ArgumentTextsAsTheyLoadAndSave) {
  // type is the index chosen in the list, stored the argument expected in the low 26 bits, and
  // shownAfter the text once the saved profile is loaded back. For a refused text the last two are
  // not looked at.
  struct Case {
    int type;
    std::string typed;
    bool saved;
    uint32_t stored;
    std::string shownAfter;
  } cases[] = {
      {0, "N:12", true, 12, "N:12"},
      {3, "N:3", true, 0, ""},
      {0, "вход N:5", true, 5, "N:5"},
      {0, "N: 5", true, 0, "N:0"},
      {0, "abc", true, 0, "N:0"},
      {0, "N:67108863", true, 67108863, "N:67108863"},  // the widest argument, 26 bits
      {0, "N:67108864", false, 0, ""},
      {0, "N:99999999999999999999", false, 0, ""},
      {3, "N:67108864", true, 0, ""},                                           // a counter stores no argument
      {0, std::string(28, 'a') + "N:", true, 0, "N:0"},                         // 30 characters
      {0, std::string(26, 'a') + "N:5" + std::string(2, 'b'), true, 5, "N:5"},  // 31 characters
      {0, std::string(28, 'a') + "N:5" + std::string(9, 'b'), false, 0, ""},    // 40 characters
      {0, Repeat("я", 29) + "N:5", false, 0, ""},  // 32 characters, one byte each to the controller
      {0, Repeat("я", 28) + "N:5", true, 5, "N:5"},
  };
  const StParamRowIds& r = kStParamRowIds[20];
  // The number is taken right after "N:", wherever that stands: text before it is ignored, and a
  // space after the colon gives 0. The limit is 31 characters, not bytes: 28 Cyrillic letters and
  // "N:5" make 31 and pass, 29 make 32 and are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Choose(r.type, c.type);
    SetDlgItemText(Page(), r.argument, c.typed);
    // Starting from raw bytes shows that a save replaces the old word of the row and that a
    // refusal leaves it alone.
    const QVDRV_Profile_t before = RawProfile(1);
    QVDRV_Profile_t p = before;
    ASSERT_EQ(page_->SaveToProfile(p), c.saved);
    if (!c.saved) {
      EXPECT_EQ(Bytes(p), Bytes(before));  // nothing cut, nothing written
      continue;
    }
    // For type 3 with "N:3" this expects 3 << 26 | 0: the typed number is dropped and the type is
    // still stored.
    EXPECT_EQ(Word(p, 20), uint32_t(c.type) << 26 | c.stored);
    // Loading what was just saved shows the normalised text: "abc" comes back as "N:0", and a
    // counter's argument as an empty edit.
    ASSERT_TRUE(page_->LoadFromProfile(p));
    EXPECT_EQ(Text(r.argument), c.shownAfter);
  }
}

TEST_F(StParamListPage, StoredArgumentsLoadAsTheirTextAndAreKeptUntilTheRowChanges) {
  QVDRV_Profile_t p = RawProfile(2);
  SetWord(p, 0, 3u << 26 | 5);   // a counter with an argument
  SetWord(p, 1, 0u << 26 | 9);   // a digital input 9
  SetWord(p, 2, 12u << 26 | 1);  // no such type
  ASSERT_TRUE(page_->LoadFromProfile(p));
  EXPECT_EQ(Text(kStParamRowIds[0].argument), "");
  EXPECT_EQ(Text(kStParamRowIds[1].argument), "N:9");
  // Type 12 has no item among the eight, so the list shows no selection.
  EXPECT_EQ(ComboGetCurSel(Page(), kStParamRowIds[2].type), -1);
  // Rows 0 and 2 hold arguments the page does not show as stored, so this save passes only if an
  // untouched row keeps its word instead of being rebuilt from the controls.
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page_->SaveToProfile(saved));
  EXPECT_EQ(Bytes(saved), Bytes(p));
  // A changed row is stored from what it shows; a type without an item
  // stays while only the text changed.
  Choose(kStParamRowIds[0].type, 2);
  SetDlgItemText(Page(), kStParamRowIds[2].argument, "N:4");
  ASSERT_TRUE(page_->SaveToProfile(saved));
  // Row 0 loaded as 3 << 26 | 5 with an empty argument edit. Choosing type 2 makes the save
  // rebuild the word from the controls, so the hidden 5 is gone.
  EXPECT_EQ(Word(saved, 0), 2u << 26);
  EXPECT_EQ(Word(saved, 1), 9u);
  // The typed "N:4" is not stored for a type without an item, and the old argument 1 goes as well:
  // 12 << 26 | 1 becomes 12 << 26.
  EXPECT_EQ(Word(saved, 2), 12u << 26);
}

TEST_F(StParamListPage, NamesFromAndToTheRecord) {
  StNamesRecord names;
  names.SetParamName(4, "Топливо");
  page_->LoadStNames(names);
  EXPECT_EQ(Text(kStParamRowIds[4].name), "Топливо");
  EXPECT_EQ(Text(kStParamRowIds[0].name), "");
  SetDlgItemText(Page(), kStParamRowIds[4].name, "");
  SetDlgItemText(Page(), kStParamRowIds[31].name, "Скорость");
  // A fresh record, so what is read below can come only from SaveStNames and not from the name
  // loaded earlier.
  StNamesRecord saved;
  page_->SaveStNames(saved);
  // A cleared name is stored as no custom name, and GetParamName then makes up the default one,
  // counting from one: index 4 gives #5.
  EXPECT_EQ(saved.GetParamName(4), "Параметр #5");
  EXPECT_EQ(saved.GetParamCustomName(4), "");
  EXPECT_EQ(saved.GetParamName(31), "Скорость");
}

TEST_F(StParamListPage, EveryChangeNotifiesOnce) {
  ASSERT_TRUE(page_->LoadFromProfile(RawProfile(3)));
  // Messages sent during the load are cleared before the edits. The counts below add up without
  // clearing, so 1, 2 and 3 mean one notice for each change.
  main_.Clear();
  Choose(kStParamRowIds[7].type, 2);
  EXPECT_EQ(Changes(), 1u);
  SetDlgItemText(Page(), kStParamRowIds[7].argument, "N:1");
  EXPECT_EQ(Changes(), 2u);
  SetDlgItemText(Page(), kStParamRowIds[7].name, "x");
  EXPECT_EQ(Changes(), 3u);
}

}  // namespace
}  // namespace pages_test
