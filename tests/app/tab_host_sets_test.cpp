/*
 * Pins down which tabs each model kind shows, in what order, and in what order pages load. Two
 * helpers flatten a tab set into its titles or its dialog ids, so a whole set is compared as one
 * vector and a moved, added or dropped tab fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tab_sets.h"

namespace qv {
namespace {

// Takes a plain int so that tests can also pass numbers that are no listed kind; those give an
// empty vector.
std::vector<std::string> Titles(int kind, int variant) {
  std::vector<std::string> titles;
  for (const auto& tab : TabSetOf(ModelKind{kind}, variant)) titles.push_back(tab.title);
  return titles;
}

std::vector<int> Pages(int kind, int variant) {
  std::vector<int> ids;
  for (const auto& tab : TabSetOf(ModelKind{kind}, variant)) ids.push_back(tab.dialogId);
  return ids;
}

TEST(TabHostSets, EveryKindHasItsTitlesAndPages) {
  using V = std::vector<std::string>;
  using I = std::vector<int>;
  // Titles are read at variant 0 and pages at variant 1, so one pair of checks also shows that
  // both variants keep six tabs.
  EXPECT_EQ(Titles(0, 0), (V{"Общие", "Настройка входов", "Регистратор", "TCP/IP GPRS", "SMS", "Голосовая связь"}));
  EXPECT_EQ(Pages(0, 1), (I{132, 160, 131, 130, 133, 155}));
  for (int kind : {3, 4, 5}) {
    EXPECT_EQ(Titles(kind, 0), (V{"Общие", "Настройка входов", "Управление выходами", "Регистратор", "GSM/GPRS",
                                  "Интернет", "SMS", "Голосовая связь", "Периферия"}));
    EXPECT_EQ(Pages(kind, 0), (I{191, 186, 196, 190, 207, 189, 188, 187, 194}));
    EXPECT_EQ(Titles(kind, 1), (V{"Общие", "Настройка входов", "Управление выходами", "Регистратор", "GSM/GPRS",
                                  "Интернет", "SMS", "Периферия"}));
    // Variant 2 drops voice page 187 as variant 1 does: eight ids against nine at variant 0.
    EXPECT_EQ(Pages(kind, 2), (I{191, 186, 196, 190, 207, 189, 188, 194}));
  }
  EXPECT_EQ(Titles(6, 1),
            (V{"Общие", "Настройка входов", "Управление выходами", "Регистратор", "WiFi", "Интернет", "Периферия"}));
  EXPECT_EQ(Pages(6, 0), (I{214, 186, 196, 190, 211, 212, 194}));
  // The ST set keeps its voice tab whatever the variant.
  for (int variant : {0, 1}) {
    EXPECT_EQ(Titles(7, variant),
              (V{"Общие", "Настройка входов", "Управление выходами", "Регистратор", "GSM/GPRS", "Интернет", "SMS",
                 "Голосовая связь", "Периферия", "Действия", "Параметры", "Состояния", "Телефоны"}));
    EXPECT_EQ(Pages(7, variant), (I{191, 215, 222, 216, 207, 189, 188, 187, 194, 218, 221, 225, 226}));
  }
  for (int kind : {-1, 1, 2, 8, 255}) {
    EXPECT_TRUE(TabSetOf(ModelKind{kind}, 0).empty()) << kind;
    EXPECT_TRUE(SaveOrderOf(ModelKind{kind}).empty()) << kind;
    EXPECT_FALSE(IsListedModelKind(ModelKind{kind})) << kind;
  }
}

TEST(TabHostSets, LoadOrderCoversEveryPageOnce) {
  // The 25 ids are the union of the sets above; shared pages such as 194 appear once.
  EXPECT_EQ(LoadOrder(), (std::vector<int>{132, 131, 130, 133, 155, 160, 191, 190, 189, 187, 188, 207, 186,
                                           194, 196, 214, 212, 211, 215, 216, 218, 222, 221, 225, 226}));
}

}  // namespace
}  // namespace qv
