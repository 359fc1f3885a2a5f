#pragma once
#include <QComboBox>
#include <QSize>
#include <QString>
#include <QStringList>

class QEvent;
class QShowEvent;

namespace platform {
class ComboTexts;
}

namespace platform::detail {

class ComboItems;

class ComboWidget : public QComboBox {
 public:
  explicit ComboWidget(QWidget* parent);
  ComboItems* Items() const { return items_; }
  // Adds or inserts an item without changing the selection (none stays none).
  int InsertItemKeepSelection(int index, const QString& text);
  // Appends items, or replaces all of them, and leaves no selection.
  void AppendItems(const QStringList& texts);
  void AppendItems(const ComboTexts& texts);
  void ReplaceItems(const QStringList& texts);
  int quiet = 0;

  // The width of the widest item, as Qt's AdjustToContents gives it, and
  // following the items as that policy does. Qt makes a combo's popup list
  // for that policy at once and measures every item again for each hint,
  // which for the many combos of hidden pages and long provider lists is
  // much of the start; so the hint is worked out here, each text measured
  // once, and the minimum is the same as under that policy.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Lists longer than this are measured by a bound (text_width_bound.h).
  static constexpr int kMeasuredItems = 500;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void ItemsChanged();

  ComboItems* items_;
  mutable QSize hint_;  // invalid: to be worked out
};

}  // namespace platform::detail
