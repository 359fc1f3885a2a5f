#include "platform/combo_widget.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

#include "platform/combo_items.h"
#include "platform/combo_text_block.h"
#include "platform/text_width_bound.h"
#include "platform/wheel_focus.h"
#include "platform/widget_notify.h"

namespace platform::detail {

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent), items_(new ComboItems(this)) {
  setModel(items_);
  TakeWheelOnlyWithFocus(this);
  connect(this, &QComboBox::activated, this, [this] {
    if (!quiet) NotifyCommand(this, CBN_SELCHANGE);
  });
  connect(items_, &QAbstractItemModel::rowsInserted, this, &ComboWidget::ItemsChanged);
  connect(items_, &QAbstractItemModel::rowsRemoved, this, &ComboWidget::ItemsChanged);
  connect(items_, &QAbstractItemModel::dataChanged, this, &ComboWidget::ItemsChanged);
  connect(items_, &QAbstractItemModel::modelReset, this, &ComboWidget::ItemsChanged);
}

void ComboWidget::ItemsChanged() {
  // Not asked since the last change: no layout holds the old hint.
  if (!hint_.isValid()) return;
  hint_ = QSize();
  updateGeometry();
}

QSize ComboWidget::sizeHint() const {
  if (hint_.isValid()) return hint_;
  // Qt's rule for text items: the widest text (seven x without items), one
  // line high, with the frame and arrow the style adds.
  const QFontMetrics& fm = fontMetrics();
  QSize size(0, std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
  if (count() == 0) size.setWidth(7 * fm.horizontalAdvance(u'x'));
  if (count() > kMeasuredItems) {
    // A long list (providers from a file) by a bound: a few pixels wide
    // rather than a shaping of every text at start.
    TextWidthBound& bound = TextWidthBound::For(font());
    for (const QString& text : items_->OwnTexts()) size.setWidth(std::max(size.width(), bound.Of(text)));
    if (const ComboTextBlock* shared = items_->Shared())
      size.setWidth(std::max(size.width(), shared->WidestBound(bound, font().key())));
  } else {
    // Pages repeat the same item texts in many combos: each is measured once.
    static QHash<QString, QHash<QString, int>> widthsByFont;
    QHash<QString, int>& widths = widthsByFont[font().key()];
    const auto measure = [&](const QString& text) {
      auto known = widths.constFind(text);
      if (known == widths.constEnd()) known = widths.insert(text, fm.boundingRect(text).width());
      size.setWidth(std::max(size.width(), *known));
    };
    for (const QString& text : items_->OwnTexts()) measure(text);
    if (const ComboTextBlock* shared = items_->Shared())
      for (qsizetype i = 0; i < shared->Size(); ++i) measure(shared->At(i));
  }
  QStyleOptionComboBox option;
  initStyleOption(&option);
  hint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
  return hint_;
}

QSize ComboWidget::minimumSizeHint() const { return sizeHint(); }

void ComboWidget::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) hint_ = QSize();
  QComboBox::changeEvent(e);
}

int ComboWidget::InsertItemKeepSelection(int index, const QString& text) {
  Quiet q(quiet);
  const int before = currentIndex();
  if (index < 0 || index > count()) index = count();
  items_->Insert(index, text);
  if (before < 0) setCurrentIndex(-1);
  return index;
}

void ComboWidget::AppendItems(const QStringList& texts) {
  Quiet q(quiet);
  items_->Append(texts);
  setCurrentIndex(-1);
}

void ComboWidget::AppendItems(const ComboTexts& texts) {
  Quiet q(quiet);
  items_->Append(texts);
  setCurrentIndex(-1);
}

void ComboWidget::ReplaceItems(const QStringList& texts) {
  Quiet q(quiet);
  items_->Replace(texts);
  setCurrentIndex(-1);
}

}  // namespace platform::detail
