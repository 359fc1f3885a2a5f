#pragma once
#include <QComboBox>
#include <QSize>
#include <QString>
#include <QStringList>

class QEvent;
class QShowEvent;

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
  void ReplaceItems(const QStringList& texts);
  int quiet = 0;

  // The width of the widest item, as Qt's AdjustToContents gives it. Qt
  // makes a combo's popup list for that policy at once, which for the many
  // combos of hidden pages is most of the start; so the policy comes with
  // the first showing, and until then the hint is worked out here.
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void ItemsChanged();

  ComboItems* items_;
  mutable QSize hint_;  // while not shown yet; invalid: to be worked out
};

}  // namespace platform::detail
