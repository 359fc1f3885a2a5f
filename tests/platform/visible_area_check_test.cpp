// The visible area checker of the GUI tests finds each fault a user sees in
// a small dialog, and nothing in the same dialog laid out well.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/list.h"
#include "platform/window_registry.h"
#include "support/visible_area.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::GuiTest;
using platform_test::Widget;
using namespace qv::test;

namespace {

// Builds one small dialog, spoils something in it and expects the checker meant for that fault to
// name it. The checkers return lines of text, none when they find nothing, and Joined turns them
// into one string to compare or search. Form creates, shows and settles the dialog, so a check
// reads positions after layout. The table test makes a new Form for every row, so no damage
// carries over to the next. The later tests cover a callback that scrolls controls into view, and
// the window's place and size against an owner or the screen.
constexpr int kEdit = 101;
constexpr int kCombo = 102;
constexpr int kList = 103;
constexpr int kGroup = 104;
constexpr int kLabel = 105;
constexpr int kButton = 106;
constexpr int kHeading1 = 107;
constexpr int kHeading2 = 108;

// The faults below lean on this content: the second combo item is the long one, and "Значение"
// heads column 1 of the list, counted from zero. A text changed here has to change in the expected
// reports too.
const DialogTemplate kForm = Dialog(9951, "Проверка",
                                    {
                                        Group(kGroup, "Связь", {Row({Static(kLabel, "Адрес:"), Edit(kEdit)})}),
                                        Combo(kCombo, {"Выкл", "Изменяемый пользователем"}),
                                        Row({Static(kHeading1, "Уровень"), Static(kHeading2, "Адрес")}),
                                        List(kList, {"Номер", "Значение"}).Width(200).Height(60),
                                        Row({Stretch(), Button(kButton, "Установить").Width(60)}),
                                    });

// Handling one event can post another, such as a layout request, so the queue is run more than
// once before anything is measured.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// No lines give an empty string, so comparing with "" proves that nothing was reported, and a
// failure prints what was.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// The form, shown and laid out.
struct Form {
  Form() {
    // EXPECT rather than ASSERT: the ASSERT macros return from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(dialog.Create());
    window = dialog.GetWidget();
    window->show();
    Settle();
  }
  QWidget* Control(int id) const { return Widget(dialog.GetSafeHwnd(), id); }

  CDialog dialog{kForm};
  QWidget* window = nullptr;
};

using Check = std::vector<std::string> (*)(const QWidget*);

// Check points to a function of one parameter, while OutsideVisibleArea is also called with a
// scroll callback; this wrapper fits it to the table.
std::vector<std::string> Outside(const QWidget* w) { return OutsideVisibleArea(w); }

class VisibleAreaCheck : public GuiTest {};

TEST_F(VisibleAreaCheck, AWellLaidOutDialogHasNoFault) {
  Form form;
  EXPECT_EQ(Joined(VisibleAreaProblems(form.window)), "");
}

TEST_F(VisibleAreaCheck, FindsEachFaultInItsOwnCheck) {
  struct Case {
    const char* fault;
    std::function<void(Form&)> make;
    Check check;
    const char* expected;
  };
  const Case cases[] = {
      {"an edit below its group's inside",
       [](Form& f) { f.Control(kEdit)->move(f.Control(kEdit)->x(), f.Control(kGroup)->height() - 4); }, Outside,
       "outside the visible area"},
      {"a group past the window's right edge",
       [](Form& f) { f.Control(kGroup)->resize(f.window->width() + 100, f.Control(kGroup)->height()); }, Outside,
       "outside the visible area"},
      {"an edit squeezed to nothing", [](Form& f) { f.Control(kEdit)->resize(0, 0); }, Outside, "squeezed to nothing"},
      {"a combo narrower than its longest item",
       [](Form& f) { f.Control(kCombo)->resize(90, f.Control(kCombo)->height()); }, ComboTextProblems,
       "item \"Изменяемый пользователем\""},
      {"a column narrower than its heading",
       [](Form& f) { static_cast<QTableView*>(f.Control(kList))->horizontalHeader()->resizeSection(1, 20); },
       HeaderTextProblems, "heading \"Значение\""},
      {"a group taller than its rows", [](Form& f) { f.Control(kGroup)->resize(f.Control(kGroup)->width(), 300); },
       BlankBandProblems, "a blank band"},
      {"a button whose text code made longer",
       [](Form& f) {
         // Events that the new text posts are handled here, before the check measures the button.
         SetDlgItemText(f.dialog.GetSafeHwnd(), kButton, "Изменить (удалить) пароль");
         Settle();
       },
       CutTextProblems, "text width"},
      {"a cell wider than its column",
       [](Form& f) {
         // The second text lands in column 1, the column the expected report names.
         ListInsertRow(f.dialog.GetSafeHwnd(), kList, 0, {"1", "Значение, что шире столбца"});
       },
       CellTextProblems, "cells of column 1"},
      {"two headings with no room between them",
       [](Form& f) {
         QWidget* second = f.Control(kHeading2);
         QWidget* first = f.Control(kHeading1);
         // Leaves two pixels between the end of the first text and the second label: with the
         // first at x 10 and a text 50 wide, the second goes to 62. The text is measured, not the
         // label, which may be wider than its text.
         second->move(first->x() + first->fontMetrics().horizontalAdvance("Уровень") + 2, second->y());
       },
       RunTogetherProblems, "run together"},
      {"a label stretched far above its row",
       [](Form& f) {
         QWidget* group = f.Control(kGroup);
         QWidget* label = f.Control(kLabel);
         group->resize(group->width(), 300);
         // The bottom edge comes to 280 wherever the label starts: at y 20 its height is 260. The
         // group is made taller first to give it room. Unlike the taller group above, the band
         // here is covered by the label's own rectangle and must still be reported.
         label->setGeometry(label->x(), label->y(), label->width(), 280 - label->y());
       },
       BlankBandProblems, "a blank band"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Form form;
    // The check has to be silent before the damage, or a report after it would prove nothing about
    // the fault.
    ASSERT_EQ(Joined(c.check(form.window)), "");
    c.make(form);
    const std::string found = Joined(c.check(form.window));
    EXPECT_NE(found.find(c.expected), std::string::npos) << found;
  }
}

// A control outside is no fault where its page scrolls to it.
TEST_F(VisibleAreaCheck, AControlThePageScrollsToIsSeen) {
  Form form;
  QWidget* edit = form.Control(kEdit);
  const QPoint home = edit->pos();
  edit->move(home.x(), form.Control(kGroup)->height() + 50);
  int asked = 0;
  const ScrollTo scroll = [&](const QWidget* control) {
    ++asked;
    // Plays a page that scrolls: the control is back in its visible place when the callback
    // returns.
    if (control == edit) edit->move(home);
  };
  EXPECT_EQ(Joined(OutsideVisibleArea(form.window, scroll)), "");
  // The callback is asked once, so controls already in view do not cause scrolling.
  EXPECT_EQ(asked, 1);
  // The first callback put the edit back, so it has to be moved out again.
  edit->move(home.x(), form.Control(kGroup)->height() + 50);
  // A callback that moves nothing leaves the edit outside: being asked to scroll is not enough,
  // the place afterwards counts.
  const ScrollTo cannot = [](const QWidget*) {};
  EXPECT_NE(Joined(OutsideVisibleArea(form.window, cannot)), "");
}

TEST_F(VisibleAreaCheck, AWindowLargerThanTheSmallScreenOrOffCentreIsFound) {
  Form owner;
  const QRect screen = owner.window->screen()->availableGeometry();
  owner.window->move(screen.center() - QPoint(owner.window->width() / 2, owner.window->height() / 2));
  Form form;
  // Frame geometry includes the title bar and borders, and move() places the frame's corner, so
  // the centring is worked out for the whole frame.
  QRect centred(QPoint(0, 0), form.window->frameGeometry().size());
  centred.moveCenter(owner.window->frameGeometry().center());
  form.window->move(centred.topLeft());
  Settle();
  EXPECT_EQ(Joined(PlacementProblems(form.window, owner.window)), "");
  form.window->move(centred.topLeft() + QPoint(40, 0));
  EXPECT_NE(Joined(PlacementProblems(form.window, owner.window)).find("not centred"), std::string::npos);
  form.window->move(centred.topLeft());
  // A dialog takes the size of its controls.
  form.Control(kGroup)->setMinimumWidth(1300);
  UpdateWindowLayout(form.dialog.GetSafeHwnd());
  // Makes sure the layout really grew past the 1280 limit; otherwise the size report below would
  // be missing for the wrong reason.
  ASSERT_GT(form.window->width(), 1300);
  EXPECT_NE(Joined(PlacementProblems(form.window, owner.window)).find("larger than 1280x720"), std::string::npos);
}

// A window frame's buttons stand beside the title: a window as narrow as its
// controls cuts a long title.
TEST_F(VisibleAreaCheck, AWindowNarrowerThanItsTitleIsFound) {
  Form form;
  // With no owner given, the window is centred on the screen's available area instead.
  const QRect screen = form.window->screen()->availableGeometry();
  QRect centred(QPoint(0, 0), form.window->frameGeometry().size());
  centred.moveCenter(screen.center());
  form.window->move(centred.topLeft());
  Settle();
  EXPECT_EQ(Joined(PlacementProblems(form.window, nullptr)), "");
  // Only the title changes, so the report that follows can't come from the window's place.
  form.window->setWindowTitle(QString(60, QChar(0x0428)));  // sixty "Ш"
  EXPECT_NE(Joined(PlacementProblems(form.window, nullptr)).find("and the window's buttons need"), std::string::npos);
}

}  // namespace
