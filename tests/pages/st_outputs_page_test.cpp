// The ST outputs page (dialog 222): template, the items the page adds, load
// and save of the eight codes and their normalisation, the messages.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include <map>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "pages/page_factory.h"
#include "pages/st_outputs_page.h"
#include "raw_profile.h"
#include "resources/st_pages_dialogs.h"
#include "support/user_input.h"
#include "template_checks.h"

namespace qv {
namespace {

using namespace platform;
using resources::st_outputs_page::kModeCombo;

using Texts = std::vector<std::string>;
// The position in the list is the stored code, so the order is part of the format: inserting an
// item in the middle would change the meaning of saved profiles. The number in brackets repeats
// the code.
const Texts kFunctions = {"(00) Изменяемый пользователем",
                          "(01) Охрана (Сирена)",
                          "(02) Охрана (Индикация)",
                          "(03) Охрана (Блокировка)",
                          "(04) Коммутатор RS232 (1)",
                          "(05) Коммутатор RS232 (0)",
                          "(06) Входящий звонок",
                          "(07) Функция входов",
                          "(08) Всегда 1",
                          "(09) Всегда 0"};

// Codes go in by output, OUT1 first. Each field has four bits, so 0..15 can be stored although the
// list ends at 9. Pass eight values: a shorter braced list would fill the remaining outputs with
// 0.
void SetCodes(QVDRV_Profile_t& p, const int (&code)[8]) {
  pages_test::EditFlags(p, [&](QVDRV_Flags_t& f) {
    f.StOut1Mode = code[0];
    f.StOut2Mode = code[1];
    f.StOut3Mode = code[2];
    f.StOut4Mode = code[3];
    f.StOut5Mode = code[4];
    f.StOut6Mode = code[5];
    f.StOut7Mode = code[6];
    f.StOut8Mode = code[7];
  });
}

// Gives the codes in the order SetCodes takes them, so the two can be compared directly.
std::vector<int> CodesOf(const QVDRV_Profile_t& p) {
  const QVDRV_Flags_t f = pages_test::FlagsOf(p);
  return {f.StOut1Mode, f.StOut2Mode, f.StOut3Mode, f.StOut4Mode,
          f.StOut5Mode, f.StOut6Mode, f.StOut7Mode, f.StOut8Mode};
}

using StOutputsPage = pages_test::PageTest<CQVSTTab_InCondition>;

TEST(StOutputsPageTemplate, ControlsCaptionsAndSize) {
  const DialogTemplate* tpl = FindPageTemplate(222);
  ASSERT_NE(tpl, nullptr);
  for (const ControlTemplate* c : ControlsOf(*tpl)) {
    EXPECT_EQ(c->kind, ControlKind::Combo);
    EXPECT_TRUE(c->items.empty());  // the page fills them
  }
  // The ids run down from 1224 to 1222, then up with gaps at 1225 and 1230. An output's combo
  // therefore cannot be found by adding its number to a base; kModeCombo has to be used.
  EXPECT_EQ(pages_test::IdsOf(*tpl), (std::vector<int>{1224, 1223, 1222, 1226, 1227, 1228, 1229, 1231}));
  EXPECT_EQ(pages_test::CaptionsOf(*tpl),
            (Texts{"Режим работы выходов", "OUT1:", "OUT2:", "OUT3:", "OUT4:", "OUT5:", "OUT6:", "OUT7:", "OUT8:"}));
}

// Without a load the combos are empty and not on item 0, because 0 is a real code and would look
// like loaded data.
TEST_F(StOutputsPage, TenItemsAndNoSelectionBeforeTheFirstLoad) {
  for (int id : kModeCombo) {
    EXPECT_EQ(Items(id), kFunctions) << id;
    EXPECT_EQ(Sel(id), -1) << id;
  }
}

TEST_F(StOutputsPage, LoadShowsTheCodesAndAnUnchangedSaveGivesEveryByteBack) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    QVDRV_Profile_t p = pages_test::SeededProfile(seed);
    // The codes stand in an uneven order, with 6 and 7 left out, so for the last two outputs the
    // code differs from the index of the output.
    SetCodes(p, {0, 1, 2, 3, 4, 5, 8, 9});
    page.LoadFromProfile(p);
    const std::vector<int> shown = {0, 1, 2, 3, 4, 5, 8, 9};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(Sel(kModeCombo[n]), shown[n]) << n;
    QVDRV_Profile_t saved = p;
    ASSERT_TRUE(page.SaveToProfile(saved));
    EXPECT_TRUE(pages_test::SameBytes(p, saved)) << seed;
  }
}

TEST_F(StOutputsPage, CodesTenToFifteenShowNothingAndAreKept) {
  QVDRV_Profile_t p = pages_test::SeededProfile(7);
  // All six codes without an item, 10 to 15, are mixed with 7 and 6, which have one, so kept and
  // shown codes meet in one save.
  SetCodes(p, {12, 10, 15, 7, 11, 13, 14, 6});
  page.LoadFromProfile(p);
  EXPECT_EQ(Sel(kModeCombo[0]), -1);
  EXPECT_EQ(Sel(kModeCombo[3]), 7);
  QVDRV_Profile_t saved = ExpectSaveGivesBack(p);
  // Picking an item replaces the kept code.
  Choose(kModeCombo[0], 2);
  ASSERT_TRUE(page.SaveToProfile(saved));
  // OUT1 alone takes the new code. The other outputs, still empty on screen, must come back with
  // their stored values and not as -1 cut to four bits.
  EXPECT_EQ(CodesOf(saved), (std::vector<int>{2, 10, 15, 7, 11, 13, 14, 6}));
}

// Random bytes everywhere, the other flag words included: only Flags392 is
// the page's, and an unchanged save writes nothing else.
TEST_F(StOutputsPage, UnchangedSaveOfRawBytesGivesEveryByteBackAndAnEditOnlyItsNibble) {
  for (uint32_t seed : pages_test::kRawSeeds) {
    const QVDRV_Profile_t p = pages_test::RawProfile(seed);
    QVDRV_Profile_t saved;
    ASSERT_TRUE(LoadSave(p, saved));
    EXPECT_EQ(pages_test::DifferentBytes(p, saved), std::vector<size_t>{}) << seed;
    // Word 5 of Flags372 lies at 372 + 5 * 4 = 392, and OUT3 is its bits 8..11. That is byte 5 * 4
    // + 1 = 21 from the start of the array, the one expected below.
    const int out3 = (p.Flags372[5] >> 8) & 0xF;
    // The random code may already be 4. Choosing it again would leave the profile equal and no
    // byte to find, so 5 is taken then.
    Choose(kModeCombo[2], out3 == 4 ? 5 : 4);
    saved = p;
    ASSERT_TRUE(page.SaveToProfile(saved));
    EXPECT_EQ(pages_test::DifferentBytes(p, saved), std::vector<size_t>{offsetof(QVDRV_Profile_t, Flags372) + 21})
        << seed;
  }
}

TEST_F(StOutputsPage, EveryChoiceNotifiesOnceAndIsSaved) {
  QVDRV_Profile_t p = pages_test::SeededProfile(9);
  SetCodes(p, {0, 0, 0, 0, 0, 0, 0, 0});
  page.LoadFromProfile(p);
  EXPECT_TRUE(Messages().empty());  // a load sends nothing
  // Gives 9 down to 2. None of these is the loaded 0, so each choice is a real change, and the
  // different values would reveal two outputs swapped.
  for (int n = 0; n < 8; ++n) Choose(kModeCombo[n], 9 - n);
  EXPECT_EQ(Messages(), pages_test::Changes(8));
  QVDRV_Profile_t saved = p;
  ASSERT_TRUE(page.SaveToProfile(saved));
  EXPECT_EQ(CodesOf(saved), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2}));
  // OUT1 in the low half of its byte, OUT2 in the high half.
  QVDRV_Profile_t only{};
  SetCodes(only, {0, 0, 0, 0, 0, 0, 0, 0});
  page.LoadFromProfile(only);
  Choose(kModeCombo[0], 3);
  Choose(kModeCombo[1], 5);
  QVDRV_Profile_t one = only;
  ASSERT_TRUE(page.SaveToProfile(one));
  // Both codes share one byte: 3 in the low half and 5 in the high half make 0x53. Two differing
  // bytes would mean that the outputs are packed wrongly.
  EXPECT_EQ(pages_test::DifferentBytes(only, one).size(), 1u);
}

// The keyboard and the wheel change a list as a click does, and mark the
// profile the same way.
TEST_F(StOutputsPage, KeyboardAndWheelChangesNotify) {
  QVDRV_Profile_t p = pages_test::SeededProfile(10);
  // Code 4 leaves room on both sides, so a step down the list cannot stop at its end.
  SetCodes(p, {4, 4, 4, 4, 4, 4, 4, 4});
  page.LoadFromProfile(p);
  ClearMessages();
  // Qt widgets may be touched and sent events only on the GUI thread. A failed ASSERT in here
  // leaves the lambda, and the checks after it still run.
  platform::RunOnGuiThread([&] {
    QWidget* combo = platform::detail::WidgetOf(platform::GetDlgItem(h, kModeCombo[0]));
    ASSERT_NE(combo, nullptr);
    // setFocus gives real focus only in an active window, so the window is shown first.
    ASSERT_TRUE(user_input::ShowActive(combo->window()));
    combo->setFocus();  // the wheel steps only a combo that has the focus
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(combo, &down);
    // An angle of -120 is one notch of a usual wheel towards the user, which moves the combo to
    // the next item.
    QWheelEvent wheel(QPointF(2, 2), combo->mapToGlobal(QPointF(2, 2)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(combo, &wheel);
  });
  // One step by key and one by wheel: 4 to 5 to 6, with one notification for each.
  EXPECT_EQ(Sel(kModeCombo[0]), 6);
  EXPECT_EQ(Messages(), pages_test::Changes(2));
}

}  // namespace
}  // namespace qv
