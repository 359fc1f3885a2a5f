// What a user sees wrong in a laid-out dialog or page, judged by the font its
// controls really have: controls drawn over each other, texts cut by their
// controls, combos taller than one line, list columns made twice.
#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/control_widgets.h"
#include "platform/dialog_widget.h"
#include "platform/window_registry.h"
#include "support/text_fit.h"

namespace qv::test {

namespace layout_check {

namespace d = platform::detail;

// A widget counts as a control only if its handle leads back to that same widget. Dialog widgets
// and top-level windows are left out, as they hold controls.
inline bool IsControl(const QWidget* w) {
  const platform::HWND h = d::HandleOfWidget(w);
  return h && d::WidgetOf(h) == w && !dynamic_cast<const d::DialogWidget*>(w) && !w->isWindow();
}

// The dialog a control belongs to: its nearest dialog widget.
inline const QWidget* DialogOf(const QWidget* w) {
  // The search starts at the parent, so a dialog widget inside another dialog gets the outer one.
  // Null means that no dialog lies above.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (dynamic_cast<const d::DialogWidget*>(p)) return p;
  }
  return nullptr;
}

// Names a control in a report by class, id and shown text. The id is 0 when the registry has no
// entry, and the quoted part is left out when there is no text. A text of 50 characters is shown
// as its first 40 and three dots.
inline std::string Name(const QWidget* w) {
  const d::WindowEntry* e = d::Find(d::HandleOfWidget(w));
  QString shown;
  if (auto* b = dynamic_cast<const QAbstractButton*>(w)) shown = b->text();
  if (auto* l = dynamic_cast<const QLabel*>(w)) shown = l->text();
  if (auto* g = dynamic_cast<const QGroupBox*>(w)) shown = g->title();
  // Cut by characters: a cut inside a UTF-8 sequence is no text.
  std::string text = shown.left(40).toStdString() + (shown.size() > 40 ? "..." : "");
  return std::string(w->metaObject()->className()) + " " + std::to_string(e ? e->id : 0) +
         (text.empty() ? "" : " \"" + text + "\"");
}

// Brings controls with different parents into one coordinate system so that they can be compared.
// The window must be an ancestor of w, as mapTo requires.
inline QRect RectIn(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Width, height, x and y: a control 80 by 20 at (5, 7) reads 80x20+5+7.
inline std::string Size(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
         std::to_string(r.y());
}

// The width a line of text takes in the control's own font.
inline int Advance(const QWidget* w, const QString& line) { return QFontMetrics(w->font()).horizontalAdvance(line); }

// Counts line breaks plus one, so an empty text is still one line.
inline int Lines(const QString& text) { return static_cast<int>(text.count('\n')) + 1; }

// Each line is measured alone, since a text with line breaks is as wide as its longest line.
inline int Widest(const QWidget* w, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, Advance(w, line));
  return widest;
}

// Asks the style for the room beside the indicator. initFrom copies the button's present
// rectangle, so the answer holds for its size now and the layout must be done before.
inline int CheckTextRoom(const QAbstractButton* b, bool radio) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  return b->style()
      ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b)
      .width();
}

// Adds a line to out for each fault of one control. The first branch that matches decides the
// checks, and a control of another type adds nothing.
inline void TextProblems(const QWidget* w, std::vector<std::string>& out) {
  const QFontMetrics fm(w->font());
  auto cut = [&](const std::string& what, int need, int have) {
    out.push_back(Name(w) + ": " + what + " needs " + std::to_string(need) + " px, has " + std::to_string(have));
  };
  if (auto* label = dynamic_cast<const d::StaticWidget*>(w)) {
    const QString text = label->text();
    if (text.isEmpty() || dynamic_cast<const d::ElidedStaticWidget*>(w)) return;
    // The label's margin is taken off on both sides: a contents width of 100 with a margin of 2
    // leaves 96 for text.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    if (label->wordWrap()) {
      // The text is wrapped at the room's width, and the result may be taller than the room; that
      // excess is the fault.
      const QRect need = fm.boundingRect(room, Qt::TextWordWrap | int(label->alignment()), text);
      if (need.height() > room.height()) cut("wrapped text height", need.height(), room.height());
      // Wrapping happens between words, so a single word wider than the label is cut even when the
      // height fits. Each word is therefore measured too.
      for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (Advance(w, word) > room.width()) cut("word \"" + word.toStdString() + "\"", Advance(w, word), room.width());
      }
    } else {
      if (Widest(w, text) > room.width()) cut("text width", Widest(w, text), room.width());
      // With a font 15 px high, two lines need 30, so a room of 28 is reported.
      if (fm.height() * Lines(text) > room.height()) cut("text height", fm.height() * Lines(text), room.height());
    }
  } else if (auto* button = dynamic_cast<const d::ButtonWidget*>(w)) {
    if (button->text().isEmpty()) return;
    const int room = text_fit::PushButtonTextRoom(button);
    if (Widest(w, button->text()) > room) cut("text width", Widest(w, button->text()), room);
    // The height is held against the whole button, while the width above is held against the text
    // room only.
    if (fm.height() * Lines(button->text()) > button->height())
      cut("text height", fm.height() * Lines(button->text()), button->height());
  } else if (dynamic_cast<const d::CheckWidget*>(w) || dynamic_cast<const d::RadioWidget*>(w)) {
    auto* box = static_cast<const QAbstractButton*>(w);
    if (box->text().isEmpty()) return;
    const int room = CheckTextRoom(box, dynamic_cast<const d::RadioWidget*>(w) != nullptr);
    if (Widest(w, box->text()) > room) cut("text width", Widest(w, box->text()), room);
    if (fm.height() * Lines(box->text()) > box->height())
      cut("text height", fm.height() * Lines(box->text()), box->height());
  } else if (auto* group = dynamic_cast<const QGroupBox*>(w)) {
    if (group->title().isEmpty()) return;
    if (Advance(w, group->title()) > group->width()) cut("title width", Advance(w, group->title()), group->width());
  } else if (auto* combo = dynamic_cast<const d::ComboWidget*>(w)) {
    // The size hint stands for one line, with 2 px of tolerance: for a hint of 24, a height of 26
    // passes and 27 is reported. A combo lower than its font is reported as well.
    const int line = combo->sizeHint().height();
    if (combo->height() > line + 2 || combo->height() < fm.height())
      out.push_back(Name(w) + ": a combo " + std::to_string(combo->height()) + " px high, one line is " +
                    std::to_string(line));
  } else if (auto* list = dynamic_cast<const QTableView*>(w)) {
    std::set<QString> seen;
    const QAbstractItemModel* model = list->model();
    // A list without a model ends the loop at once.
    for (int c = 0; model && c < model->columnCount(); ++c) {
      const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      if (heading.isEmpty()) continue;
      // Columns without a heading were skipped, so several of those are no fault. A heading that
      // occurs three times gives two lines.
      if (!seen.insert(heading).second)
        out.push_back(Name(w) + ": column \"" + heading.toStdString() + "\" made twice");
    }
  }
}

}  // namespace layout_check

namespace layout_check {

// isVisibleTo asks whether a control would show if the window did, so the window itself need not
// be on the screen. Controls without area are dropped, as they can neither cover anything nor show
// text.
inline std::vector<const QWidget*> ShownControls(const QWidget* window) {
  std::vector<const QWidget*> controls;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (IsControl(w) && w->isVisibleTo(window) && w->width() > 0 && w->height() > 0) controls.push_back(w);
  }
  return controls;
}

}  // namespace layout_check

// One line per pair of shown controls inside window (its sub-dialogs too)
// drawn over each other.
inline std::vector<std::string> OverlapProblems(const QWidget* window) {
  using namespace layout_check;
  const std::vector<const QWidget*> controls = ShownControls(window);
  std::vector<std::string> out;
  for (size_t i = 0; i < controls.size(); ++i) {
    // Starting after i takes each pair once and never a control with itself.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const QWidget* a = controls[i];
      const QWidget* b = controls[j];
      // Only controls of the same dialog are compared, so those on two pages that share a place do
      // not count. A control lying on its own ancestor is nesting, not an overlap.
      if (DialogOf(a) != DialogOf(b) || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const QRect ra = RectIn(a, window);
      const QRect rb = RectIn(b, window);
      // Touching edges do not intersect: controls 10 px wide at x 0 and x 10 are fine, but at x 0
      // and x 9 they share a column.
      if (!ra.intersects(rb)) continue;
      // A group box holds what lies inside it.
      if (dynamic_cast<const QGroupBox*>(a) && ra.contains(rb)) continue;
      // The exemption needs the control wholly inside the box; one that crosses the frame is still
      // reported. Both orders are tested because either of the pair may be the box.
      if (dynamic_cast<const QGroupBox*>(b) && rb.contains(ra)) continue;
      out.push_back(Name(a) + " " + Size(ra) + " overlaps " + Name(b) + " " + Size(rb));
    }
  }
  return out;
}

// One line per fault of the shown controls inside window (its sub-dialogs
// too): texts cut, then controls drawn over each other.
inline std::vector<std::string> LayoutProblems(const QWidget* window) {
  std::vector<std::string> out;
  // Text faults come first, in the order the controls are found, and the overlaps follow. An empty
  // result means that none of these checks found a fault.
  for (const QWidget* w : layout_check::ShownControls(window)) layout_check::TextProblems(w, out);
  const std::vector<std::string> overlaps = OverlapProblems(window);
  out.insert(out.end(), overlaps.begin(), overlaps.end());
  return out;
}

}  // namespace qv::test
