#include "support/visible_area.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "support/layout_check.h"

namespace qv::test {

namespace {

using layout_check::IsControl;
using layout_check::Name;
using layout_check::RectIn;
using layout_check::Size;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kCentreSlack = 2;
// What a window frame's title bar takes beside the title: the window's icon,
// three buttons (minimise, maximise, close) and the room around them, as the
// desktops' usual themes draw them.
constexpr int kTitleBarChrome = 24 + 3 * 28 + 12;

std::vector<const QWidget*> ShownControls(const QWidget* window) {
  std::vector<const QWidget*> out;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (IsControl(w) && w->isVisibleTo(window)) out.push_back(w);
  }
  return out;
}

// The part of a control that shows something: a label or a check box
// larger than its text shows it at its alignment and leaves the rest blank.
QRect ShownPart(const QWidget* w, const QWidget* window) {
  const QRect r = RectIn(w, window);
  Qt::Alignment along;
  if (auto* label = dynamic_cast<const QLabel*>(w)) {
    if (label->wordWrap()) return r;
    along = label->alignment();
  } else if (dynamic_cast<const QCheckBox*>(w) || dynamic_cast<const QRadioButton*>(w)) {
    along = Qt::AlignLeft | Qt::AlignVCenter;
  } else {
    return r;
  }
  if (!(along & Qt::AlignVertical_Mask)) along |= Qt::AlignVCenter;
  if (!(along & Qt::AlignHorizontal_Mask)) along |= Qt::AlignLeft;
  const QSize need = w->sizeHint().boundedTo(r.size());
  return QStyle::alignedRect(w->layoutDirection(), along, need, r);
}

// The part of w where its children show, in window's coordinates.
QRect InsideOf(const QWidget* w, const QWidget* window) {
  const QRect inside = dynamic_cast<const QGroupBox*>(w) ? w->contentsRect() : w->rect();
  return inside.translated(w->mapTo(window, QPoint(0, 0)));
}

// The first parent, nearest first, whose visible area does not hold w whole,
// and that area; null when every parent holds it.
std::pair<const QWidget*, QRect> ClippingParent(const QWidget* w, const QWidget* window) {
  const QRect r = ShownPart(w, window);
  std::vector<const QWidget*> parents;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    parents.push_back(p);
    if (p == window) break;
  }
  // The visible area of a parent is its inside cut by its own parents' areas.
  QRect visible;
  std::vector<QRect> areas(parents.size());
  for (size_t i = parents.size(); i-- > 0;) {
    const QRect inside = InsideOf(parents[i], window);
    visible = i + 1 == parents.size() ? inside : visible.intersected(inside);
    areas[i] = visible;
  }
  for (size_t i = 0; i < parents.size(); ++i) {
    if (!areas[i].contains(r)) return {parents[i], areas[i]};
  }
  return {nullptr, QRect()};
}

std::string OutsideLine(const QWidget* w, const QWidget* window, const QWidget* parent, const QRect& area) {
  return Name(w) + " " + Size(ShownPart(w, window)) + " outside the visible area " + Size(area) + " of " + Name(parent);
}

// The width a combo's field gives the text of its current item.
int ComboTextRoom(const QComboBox* combo) {
  QStyleOptionComboBox opt;
  opt.initFrom(combo);
  opt.editable = combo->isEditable();
  opt.frame = combo->hasFrame();
  opt.subControls = QStyle::SC_All;
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
  // The label's own margin, or the edit's frame and margins.
  return field.width() - (combo->isEditable() ? 4 : 2);
}

const QHeaderView* HeaderOf(const QWidget* w) {
  if (auto* table = dynamic_cast<const QTableView*>(w)) return table->horizontalHeader();
  if (auto* tree = dynamic_cast<const QTreeView*>(w)) return tree->header();
  return nullptr;
}

// The height of one row of controls in w's font: a one-line edit and the
// space between rows.
int RowHeight(const QWidget* w) {
  QLineEdit probe;
  probe.setFont(w->font());
  int spacing = w->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
  if (spacing < 0) spacing = 6;
  return probe.sizeHint().height() + spacing;
}

// Where a one-line label draws its text, without blanks at its ends, in
// window's coordinates.
QRect TextRectOf(const QLabel* label, const QWidget* window) {
  const QFontMetrics fm(label->font());
  const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                    -label->margin());
  Qt::Alignment along = label->alignment();
  if (!(along & Qt::AlignVertical_Mask)) along |= Qt::AlignVCenter;
  if (!(along & Qt::AlignHorizontal_Mask)) along |= Qt::AlignLeft;
  const QString text = label->text();
  const QSize all(fm.horizontalAdvance(text), fm.height());
  QRect r = QStyle::alignedRect(label->layoutDirection(), along, all, room);
  const qsizetype lead = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
  const qsizetype trail = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
  r.setLeft(r.left() + fm.horizontalAdvance(text.left(lead)));
  r.setRight(r.right() - fm.horizontalAdvance(text.right(trail)));
  return r.intersected(room).translated(label->mapTo(window, QPoint(0, 0)));
}

const QGroupBox* GroupOf(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* g = dynamic_cast<const QGroupBox*>(p)) return g;
  }
  return nullptr;
}

// A text wider than its room: what it is, the width it needs, the room's width.
std::string CutText(const QWidget* w, const char* what, const QString& text, int need, const char* room, int have) {
  return Name(w) + ": " + what + " \"" + text.toStdString() + "\" needs " + std::to_string(need) + " px, " + room +
         " has " + std::to_string(have);
}

}  // namespace

std::vector<std::string> OutsideVisibleArea(const QWidget* window, const ScrollTo& scroll_to) {
  std::vector<std::string> out;
  std::vector<const QWidget*> outside;
  // A control inside one found outside is not told again.
  auto inside_outside = [&](const QWidget* w) {
    return std::any_of(outside.begin(), outside.end(), [w](const QWidget* o) { return o->isAncestorOf(w); });
  };
  for (const QWidget* w : ShownControls(window)) {
    if (inside_outside(w)) continue;
    if (w->width() <= 0 || w->height() <= 0) {
      out.push_back(Name(w) + " " + Size(RectIn(w, window)) + " squeezed to nothing");
      outside.push_back(w);
      continue;
    }
    auto [parent, area] = ClippingParent(w, window);
    if (parent && scroll_to) {
      scroll_to(w);
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      std::tie(parent, area) = ClippingParent(w, window);
      // A group larger than the view shows in parts: its controls are judged on their own.
      const QSize size = w->size();
      if (parent && dynamic_cast<const QGroupBox*>(w) && (size.width() > area.width() || size.height() > area.height()))
        continue;
    }
    if (!parent) continue;
    out.push_back(OutsideLine(w, window, parent, area));
    outside.push_back(w);
  }
  return out;
}

std::vector<std::string> ComboTextProblems(const QWidget* window) {
  std::vector<std::string> out;
  for (const QWidget* w : ShownControls(window)) {
    auto* combo = dynamic_cast<const QComboBox*>(w);
    if (!combo) continue;
    const int room = ComboTextRoom(combo);
    const QFontMetrics fm(combo->font());
    for (int i = 0; i < combo->count(); ++i) {
      const QString text = combo->itemText(i);
      const int need = fm.horizontalAdvance(text);
      if (need > room) {
        out.push_back(CutText(w, "item", text, need, "the field", room));
      }
    }
  }
  return out;
}

std::vector<std::string> HeaderTextProblems(const QWidget* window) {
  std::vector<std::string> out;
  for (const QWidget* w : ShownControls(window)) {
    const QHeaderView* header = HeaderOf(w);
    if (!header || header->isHidden() || !header->model()) continue;
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c)) continue;
      const QString text = header->model()->headerData(c, header->orientation(), Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const int need = header->sectionSizeHint(c);
      const int have = header->sectionSize(c);
      if (need > have) {
        out.push_back(CutText(w, "heading", text, need, "its column", have));
      }
    }
  }
  return out;
}

// A tab strip with titles is as high as they are: one squeezed to nothing
// leaves its other pages out of reach.
std::vector<std::string> TabTitleProblems(const QWidget* window) {
  std::vector<std::string> out;
  for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
    if (!bar->isVisibleTo(window) || bar->count() == 0) continue;
    const int need = bar->minimumSizeHint().height();
    if (bar->height() < need) {
      out.push_back(Name(bar) + " " + Size(RectIn(bar, window)) + ": titles \"" + bar->tabText(0).toStdString() +
                    "\"... need " + std::to_string(need) + " px of height");
    }
  }
  return out;
}

std::vector<std::string> BlankBandProblems(const QWidget* window) {
  std::vector<std::string> out;
  const std::vector<const QWidget*> controls = ShownControls(window);
  for (const QWidget* w : controls) {
    auto* group = dynamic_cast<const QGroupBox*>(w);
    if (!group) continue;
    const QRect inside = InsideOf(group, window);
    std::vector<std::pair<int, int>> spans;  // top and bottom of each control in the group
    for (const QWidget* c : controls) {
      if (GroupOf(c) != group) continue;
      const QRect r = ShownPart(c, window);
      spans.emplace_back(r.top(), r.bottom() + 1);
    }
    std::sort(spans.begin(), spans.end());
    const int limit = 2 * RowHeight(group);
    int reached = inside.top();
    auto band = [&](int from, int to) {
      if (to - from > limit) {
        out.push_back(Name(group) + " " + Size(RectIn(group, window)) + ": a blank band of " +
                      std::to_string(to - from) + " px from y " + std::to_string(from) + ", two rows are " +
                      std::to_string(limit));
      }
    };
    for (const auto& [top, bottom] : spans) {
      band(reached, top);
      reached = std::max(reached, bottom);
    }
    band(reached, inside.bottom() + 1);
  }
  return out;
}

std::vector<std::string> CutTextProblems(const QWidget* window) {
  std::vector<std::string> out;
  for (const QWidget* w : ShownControls(window)) {
    if (w->width() > 0 && w->height() > 0) layout_check::TextProblems(w, out);
  }
  return out;
}

std::vector<std::string> CellTextProblems(const QWidget* window) {
  std::vector<std::string> out;
  for (const QWidget* w : ShownControls(window)) {
    auto* table = dynamic_cast<const QTableView*>(w);
    if (!table || !table->model()) continue;
    const QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < table->model()->columnCount(); ++c) {
      if (table->isColumnHidden(c)) continue;
      // The room the list's own items ask for their texts, rows in view.
      const int need = static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c);
      const int have = header->sectionSize(c);
      if (need > have) {
        out.push_back(Name(w) + ": cells of column " + std::to_string(c) + " need " + std::to_string(need) +
                      " px, it has " + std::to_string(have));
      }
    }
  }
  return out;
}

std::vector<std::string> RunTogetherProblems(const QWidget* window) {
  struct Text {
    const QWidget* label;
    QRect rect;
    QString text;
  };
  std::vector<Text> texts;
  for (const QWidget* w : ShownControls(window)) {
    auto* label = dynamic_cast<const QLabel*>(w);
    if (!label || label->wordWrap() || label->text().isEmpty() || label->text().contains('\n')) continue;
    if (dynamic_cast<const platform::detail::ElidedStaticWidget*>(w)) continue;
    texts.push_back({w, TextRectOf(label, window), label->text()});
  }
  std::vector<std::string> out;
  for (const Text& a : texts) {
    for (const Text& b : texts) {
      if (&a == &b || layout_check::DialogOf(a.label) != layout_check::DialogOf(b.label)) continue;
      // On one line, b after a.
      const int common = std::min(a.rect.bottom(), b.rect.bottom()) - std::max(a.rect.top(), b.rect.top()) + 1;
      if (common * 2 < std::min(a.rect.height(), b.rect.height()) || b.rect.left() <= a.rect.left()) continue;
      const int gap = b.rect.left() - (a.rect.right() + 1);
      // A label (its text ends in a colon or a bracket) and its value part as
      // the words of a line do; other texts by more than a word's blank.
      const int blank = QFontMetrics(a.label->font()).horizontalAdvance(' ');
      const QString shown = a.text.trimmed();
      const int least = shown.endsWith(':') || shown.endsWith(')') ? blank : (3 * blank + 1) / 2;
      if (gap >= least) continue;
      out.push_back(Name(a.label) + " and " + Name(b.label) + " run together: " + std::to_string(gap) +
                    " px between their texts, " + std::to_string(least) + " needed");
    }
  }
  return out;
}

std::vector<std::string> VisibleAreaProblems(const QWidget* window, const ScrollTo& scroll_to) {
  std::vector<std::string> out = OutsideVisibleArea(window, scroll_to);
  for (auto more :
       {ComboTextProblems(window), HeaderTextProblems(window), TabTitleProblems(window), BlankBandProblems(window),
        CutTextProblems(window), CellTextProblems(window), RunTogetherProblems(window)})
    out.insert(out.end(), more.begin(), more.end());
  return out;
}

std::vector<std::string> PlacementProblems(const QWidget* window, const QWidget* owner) {
  std::vector<std::string> out;
  const QRect frame = window->frameGeometry();
  if (frame.width() > kScreenWidth || frame.height() > kScreenHeight) {
    out.push_back(Name(window) + " " + Size(frame) + " larger than " + std::to_string(kScreenWidth) + "x" +
                  std::to_string(kScreenHeight));
  }
  // A title bar draws its title in a bold face of the desktop's font.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int title = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kTitleBarChrome;
  if (!window->windowTitle().isEmpty() && frame.width() < title) {
    out.push_back(Name(window) + " " + Size(frame) + ": the title \"" + window->windowTitle().toStdString() +
                  "\" and the window's buttons need " + std::to_string(title) + " px");
  }
  const QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  const QRect around = owner ? owner->window()->frameGeometry() : room;
  QRect want(QPoint(0, 0), frame.size());
  want.moveCenter(around.center());
  // Where centring would put it past the screen's edge, the edge holds it.
  if (!room.isEmpty()) {
    if (want.right() > room.right()) want.moveRight(room.right());
    if (want.bottom() > room.bottom()) want.moveBottom(room.bottom());
    if (want.left() < room.left()) want.moveLeft(room.left());
    if (want.top() < room.top()) want.moveTop(room.top());
  }
  if (std::abs(want.x() - frame.x()) > kCentreSlack || std::abs(want.y() - frame.y()) > kCentreSlack) {
    out.push_back(Name(window) + " " + Size(frame) + " not centred on " +
                  (owner ? Name(owner->window()) + " " + Size(around) : "its screen " + Size(room)) + ": centred is " +
                  Size(want));
  }
  return out;
}

}  // namespace qv::test
