// A list of texts shared by several combos: each combo shows it after its
// own items, a change to one combo leaves the others as they were, and a
// shared list is as wide as the same texts held one by one.
#include <QApplication>

#include <string>
#include <string_view>
#include <vector>

#include "gui_test.h"
#include "platform/codepage.h"
#include "platform/combo_items.h"
#include "platform/combo_texts.h"
#include "platform/combo_widget.h"

namespace {

using platform::ComboTexts;
using platform::detail::ComboWidget;

// Reads the items through the plain QComboBox interface, so rows that come from a shared list and
// rows the combo owns are compared alike.
QStringList TextsOf(const QComboBox& combo) {
  QStringList texts;
  for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
  return texts;
}

// Windows-1251 names, and what they are in UTF-8.
const std::vector<std::string> kNames = {"Provider 1",
                                         "\xCF\xF0\xEE\xE2\xE0\xE9\xE4\xE5\xF0 \xB9"
                                         "2",
                                         "", "a\x98z"};
// Row by row the same names as kNames. Byte 0x98 has no character in Windows-1251 and is shown as
// U+FFFD; the empty name keeps its row and is not skipped.
const QStringList kShown = {"Provider 1", "Провайдер №2", "", "a\uFFFDz"};

// Builds a new list on each call. A test that needs two combos to share one list must call it once
// and append the same object to both.
ComboTexts Names() { return ComboTexts::FromCp1251({kNames.begin(), kNames.end()}); }

TEST(SharedComboTexts, EachComboShowsTheListAfterItsOwnItemsAndChangesOnlyItself) {
  platform::EnsureApplication();
  const ComboTexts names = Names();
  // The change is a plain function pointer, so the lambdas in the table capture nothing and work
  // only on the combo they are given.
  struct Case {
    const char* what;
    void (*change)(ComboWidget&);
    QStringList after;  // of the changed combo
  };
  // Row numbers count the combo's own item first: "own" is row 0 and the list fills rows 1 to 4.
  // Inserting at 3 therefore lands inside the list, between its second and third name, and -1
  // means after the last row.
  const Case cases[] = {
      {"an item inserted before the list",
       [](ComboWidget& c) { c.InsertItemKeepSelection(1, "new"); },
       {"own", "new", "Provider 1", "Провайдер №2", "", "a\uFFFDz"}},
      {"an item inserted within the list",
       [](ComboWidget& c) { c.InsertItemKeepSelection(3, "new"); },
       {"own", "Provider 1", "Провайдер №2", "new", "", "a\uFFFDz"}},
      {"an item added after the list",
       [](ComboWidget& c) { c.InsertItemKeepSelection(-1, "new"); },
       {"own", "Provider 1", "Провайдер №2", "", "a\uFFFDz", "new"}},
      {"a text of the list changed",
       [](ComboWidget& c) { c.setItemText(2, "other"); },
       {"own", "Provider 1", "other", "", "a\uFFFDz"}},
      {"an item of the list removed", [](ComboWidget& c) { c.removeItem(2); }, {"own", "Provider 1", "", "a\uFFFDz"}},
      {"the list removed to the end", [](ComboWidget& c) { c.model()->removeRows(1, 4); }, {"own"}},
      {"everything removed", [](ComboWidget& c) { c.clear(); }, {}},
      {"the list appended once more",
       [](ComboWidget& c) { c.AppendItems(Names()); },
       {"own", "Provider 1", "Провайдер №2", "", "a\uFFFDz", "Provider 1", "Провайдер №2", "", "a\uFFFDz"}},
      {"every item replaced", [](ComboWidget& c) { c.ReplaceItems({"x"}); }, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComboWidget changed(nullptr), other(nullptr);
    for (ComboWidget* combo : {&changed, &other}) {
      combo->AppendItems(QStringList{"own"});
      combo->AppendItems(names);
      // Row 4 is the last name of the list. Its data belongs to this combo and must neither show
      // up in the other one nor get lost when rows move.
      combo->setItemData(4, 9);  // data on a row of the list
      EXPECT_EQ(TextsOf(*combo), QStringList{"own"} + kShown);
      // A plain QComboBox selects its first item when it is filled. AppendItems leaves nothing
      // selected.
      EXPECT_EQ(combo->currentIndex(), -1);
    }
    c.change(changed);
    EXPECT_EQ(TextsOf(changed), c.after);
    EXPECT_EQ(TextsOf(other), QStringList{"own"} + kShown);
    EXPECT_EQ(other.itemData(4).toLongLong(), 9);
    // A row without data gives an invalid QVariant, which reads as 0, so the 9 did not spread to
    // the neighbouring row.
    EXPECT_EQ(other.itemData(3).toLongLong(), 0);
    // The data must follow its item: after an insertion at row 1 the name moves from row 4 to 5
    // and still carries 9. With the list appended twice, findText returns the first copy, the one
    // with data. Where the name is gone it returns -1 and there is nothing to check.
    const int last = changed.findText("a\uFFFDz");
    if (last >= 0) {
      EXPECT_EQ(changed.itemData(last).toLongLong(), 9);
    }
  }
}

// Lists below and above the length measured item by item.
TEST(SharedComboTexts, ASharedListIsAsWideAsTheSameTextsHeldOneByOne) {
  platform::EnsureApplication();
  for (const int count : {4, ComboWidget::kMeasuredItems + 10}) {
    SCOPED_TRACE(count);
    std::vector<std::string> names;
    QStringList texts;
    for (int i = 0; i < count; ++i) {
      // The widest name sits in the middle, at index 2 of 4 in the short list, so measuring only
      // the first or the last items would give a width that is too small.
      const std::string utf8 = i == count / 2 ? "Провайдер с самым длинным именем №" + std::to_string(i)
                                              : "Provider " + std::to_string(i);
      names.push_back(platform::Utf8ToCp1251(utf8));
      texts << QString::fromStdString(utf8);
    }
    names.push_back("a\x98z");  // measured with its text
    texts << "a\uFFFDz";
    ComboWidget shared(nullptr), own(nullptr);
    shared.AppendItems(ComboTexts::FromCp1251({names.begin(), names.end()}));
    own.AppendItems(texts);
    EXPECT_EQ(TextsOf(shared), texts);
    EXPECT_EQ(shared.sizeHint(), own.sizeHint());
    // The widths are compared again in bold, because a width remembered for the former font would
    // no longer match.
    QFont bold = shared.font();
    bold.setBold(true);
    shared.setFont(bold);
    own.setFont(bold);
    EXPECT_EQ(shared.sizeHint(), own.sizeHint());
  }
}

}  // namespace
