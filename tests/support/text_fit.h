// Whether a dialog's controls show their texts whole in the font they have:
// no control narrower than its text, no wrapped text taller than its control.
#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/control_widgets.h"

namespace qv::test {

namespace text_fit {

// Compares the size each child widget's text needs, in its present font and style, with the size
// the widget has now. TextFitProblems walks all descendants, chooses a measure by widget class and
// collects the lines that Describe words; an empty result means nothing was found cut. Sizes are
// read as they stand and visibility is not checked, so the window must be laid out first and
// hidden controls count too.
inline int TextWidth(const QWidget* w, const QString& text) {
  const QFontMetrics fm = w->fontMetrics();
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// Wrapping breaks lines at blanks, so the widest word sets the least width a wrapped label can
// have.
inline int LongestWord(const QWidget* w, const QString& text) {
  int widest = 0;
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widest = std::max(widest, w->fontMetrics().horizontalAdvance(word));
  return widest;
}

// The room that a push button's style leaves for its label.
inline int PushButtonTextRoom(const QPushButton* b) {
  // QPushButton's own initStyleOption is protected, so the option is filled by hand with what can
  // affect the contents rectangle.
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  // Styles may reserve a frame around default and auto-default buttons, which leaves less room for
  // the label.
  if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
  if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
  int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
  // The contents rectangle holds icon and text together. With 100 px of contents and a 16 px icon,
  // 80 px remain for the text.
  if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
  return room;
}

inline std::string Describe(const QWidget* w, const QString& text, int need, int have, const char* what) {
  return w->metaObject()->className() + std::string(" \"") + text.toStdString() + "\": " + what + " " +
         std::to_string(need) + " px, has " + std::to_string(have);
}

}  // namespace text_fit

// One line per control of the window that cuts its text.
inline std::vector<std::string> TextFitProblems(QWidget* window) {
  using namespace text_fit;
  namespace d = platform::detail;
  std::vector<std::string> problems;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // The first matching class decides the measure; a widget that matches none is passed over.
    if (auto* label = dynamic_cast<d::StaticWidget*>(w)) {
      const QString text = label->text();
      if (text.isEmpty()) continue;
      const int width = label->contentsRect().width();
      if (label->wordWrap()) {
        // heightForWidth takes the full width, margins included, while the word check below uses
        // only the contents width.
        const int need = label->heightForWidth(label->width());
        if (need > label->height()) problems.push_back(Describe(w, text, need, label->height(), "wrapped needs"));
        // A word too wide for its line need not add height, so it is checked apart; one label can
        // thus give two lines.
        if (LongestWord(w, text) > width)
          problems.push_back(Describe(w, text, LongestWord(w, text), width, "a word needs"));
      } else {
        // The hint includes the label's frame and margins, so it is compared with the whole
        // widget.
        const QSize need = label->sizeHint();
        if (need.width() > label->width()) problems.push_back(Describe(w, text, need.width(), label->width(), "needs"));
        if (need.height() > label->height())
          problems.push_back(Describe(w, text, need.height(), label->height(), "needs in height"));
      }
    } else if (auto* button = dynamic_cast<d::ButtonWidget*>(w)) {
      if (button->text().isEmpty()) continue;
      const int need = TextWidth(w, button->text());
      const int room = PushButtonTextRoom(button);
      if (need > room) problems.push_back(Describe(w, button->text(), need, room, "text needs"));
    } else if (dynamic_cast<d::CheckWidget*>(w) || dynamic_cast<d::RadioWidget*>(w)) {
      auto* box = static_cast<QAbstractButton*>(w);
      if (box->text().isEmpty()) continue;
      // The hint covers the indicator and its spacing as well as the text.
      const QSize need = box->sizeHint();
      if (need.width() > box->width())
        problems.push_back(Describe(w, box->text(), need.width(), box->width(), "needs"));
      if (need.height() > box->height())
        problems.push_back(Describe(w, box->text(), need.height(), box->height(), "needs in height"));
    } else if (auto* group = dynamic_cast<QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      // This minimum covers the title and also the minimum size of a layout inside the group.
      const int need = group->minimumSizeHint().width();
      if (need > group->width()) problems.push_back(Describe(w, group->title(), need, group->width(), "needs"));
    } else if (auto* combo = dynamic_cast<d::ComboWidget*>(w)) {
      if (combo->count() == 0) continue;
      const int need = combo->sizeHint().width();
      // The first item only identifies the combo in the message; a different item may be the
      // widest.
      if (need > combo->width())
        problems.push_back(Describe(w, combo->itemText(0) + "...", need, combo->width(), "items need"));
    }
  }
  return problems;
}

}  // namespace qv::test
