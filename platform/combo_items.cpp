#include "platform/combo_items.h"

namespace platform::detail {

int ComboItems::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant ComboItems::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= texts_.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return texts_[index.row()];
  if (role == Qt::UserRole) return data_[static_cast<size_t>(index.row())];
  return {};
}

bool ComboItems::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= texts_.size()) return false;
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    texts_[index.row()] = value.toString();
  } else if (role == Qt::UserRole) {
    data_[static_cast<size_t>(index.row())] = value.toLongLong();
  } else {
    return false;
  }
  emit dataChanged(index, index, {role});
  return true;
}

Qt::ItemFlags ComboItems::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool ComboItems::insertRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || row > texts_.size() || count <= 0) return false;
  beginInsertRows(parent, row, row + count - 1);
  texts_.insert(row, count, QString());
  data_.insert(data_.begin() + row, static_cast<size_t>(count), 0);
  endInsertRows();
  return true;
}

bool ComboItems::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count <= 0 || row + count > texts_.size()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  texts_.remove(row, count);
  data_.erase(data_.begin() + row, data_.begin() + row + count);
  endRemoveRows();
  return true;
}

void ComboItems::Insert(int row, const QString& text) {
  beginInsertRows(QModelIndex(), row, row);
  texts_.insert(row, text);
  data_.insert(data_.begin() + row, 0);
  endInsertRows();
}

void ComboItems::Append(const QStringList& texts) {
  if (texts.isEmpty()) return;
  const int first = static_cast<int>(texts_.size());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
  if (texts_.isEmpty()) {
    texts_ = texts;  // shared with the caller's list until either changes
  } else {
    texts_.append(texts);
  }
  data_.resize(data_.size() + static_cast<size_t>(texts.size()), 0);
  endInsertRows();
}

void ComboItems::Replace(const QStringList& texts) {
  beginResetModel();
  texts_ = texts;
  data_.assign(static_cast<size_t>(texts.size()), 0);
  endResetModel();
}

}  // namespace platform::detail
