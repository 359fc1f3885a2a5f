// The items of a combo: texts and per-item data in two vectors, no object
// per item, so that lists of thousands fill fast; a list shared by several
// combos (ComboTexts) is held at the end, not copied, until an item within
// or after it changes. Display and edit roles give the text, the user role
// the item data (0 until set).
#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <memory>
#include <vector>

namespace platform {
class ComboTexts;
}

namespace platform::detail {

class ComboTextBlock;

class ComboItems : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  ~ComboItems() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

  // Inserts one item at row (0 .. rowCount()).
  void Insert(int row, const QString& text);
  // Appends items with one rows-inserted signal.
  void Append(const QStringList& texts);
  void Append(const ComboTexts& texts);
  // Replaces every item with one reset.
  void Replace(const QStringList& texts);

  // The items' own texts, then those of the shared list (may be null).
  const QStringList& OwnTexts() const { return texts_; }
  const ComboTextBlock* Shared() const { return shared_.get(); }

 private:
  int SharedCount() const;
  // The shared texts become the combo's own.
  void TakeShared();

  QStringList texts_;
  std::shared_ptr<const ComboTextBlock> shared_;  // rows after texts_
  std::vector<qlonglong> data_;                   // rows past its end: 0
};

}  // namespace platform::detail
