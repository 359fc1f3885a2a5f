// What a user can see of a laid-out window, judged on the widgets' own
// geometry and fonts: every shown control inside the visible area of each of
// its parents, every item of a combo whole in its field, list headings and
// cells whole in their columns, texts whole in their controls and apart from
// their neighbours, no blank band in a group, and the window's size (its
// title too) and place.
// Each check gives one line per fault; none when all is well.
#pragma once
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace qv::test {

// Brings a control into view (a page scrolls to it); the check then looks
// again. An empty one: what lies outside stays a fault.
using ScrollTo = std::function<void(const QWidget* control)>;

// Shown controls of window (sub-dialogs too) that reach past the visible area
// of one of their parents, up to window: a group's area is its inside below
// the title; of a one-line label or a check box only its text counts. A
// control squeezed to nothing counts too. With scroll_to, a
// control outside is asked for once more after scroll_to(control); a group
// larger than the area it shows in is then left to its controls.
std::vector<std::string> OutsideVisibleArea(const QWidget* window, const ScrollTo& scroll_to = {});

// Shown combos with an item, any item, wider than the combo's text field.
std::vector<std::string> ComboTextProblems(const QWidget* window);

// Shown lists and trees whose heading texts are wider than their columns.
std::vector<std::string> HeaderTextProblems(const QWidget* window);

// Shown groups with a blank band taller than two rows of controls: above the
// first, between two, or below the last of the controls inside.
std::vector<std::string> BlankBandProblems(const QWidget* window);

// Shown controls whose text is cut by their own size (a button, a label, a
// check box, a group's title), in the state the code has set now.
std::vector<std::string> CutTextProblems(const QWidget* window);

// Cells of shown lists whose text is wider than their column.
std::vector<std::string> CellTextProblems(const QWidget* window);

// Shown one-line labels side by side whose texts run together: less than a
// blank and a half of room between the end of one and the start of the next,
// or less than a blank after a label that ends in a colon or a bracket.
std::vector<std::string> RunTogetherProblems(const QWidget* window);

// The ones above together.
std::vector<std::string> VisibleAreaProblems(const QWidget* window, const ScrollTo& scroll_to = {});

// A top-level window larger than 1280x720, narrower than its title and the
// buttons of a window frame need, or not centred on owner (on its screen when
// owner is null), where the screen leaves room to centre it.
std::vector<std::string> PlacementProblems(const QWidget* window, const QWidget* owner);

}  // namespace qv::test
