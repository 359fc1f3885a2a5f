// The items of a combo: texts and per-item data in two vectors, no object
// per item, so that lists of thousands fill fast. Display and edit roles give
// the text, the user role the item data (0 until set).
#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <vector>

namespace platform::detail {

class ComboItems : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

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
  // Replaces every item with one reset.
  void Replace(const QStringList& texts);
  const QStringList& Texts() const { return texts_; }

 private:
  QStringList texts_;
  std::vector<qlonglong> data_;
};

}  // namespace platform::detail
