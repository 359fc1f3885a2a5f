/*
 * A flat list model whose first rows come from texts_ and whose remaining rows come from the
 * shared block, with item data looked up by row number across both. A change that would fall
 * within or after the shared rows first calls TakeShared, which copies them into texts_. Changes
 * of rows are enclosed in the model's begin and end calls, whose signals keep the popup and
 * ComboWidget's cached size hint up to date.
 */
#include "platform/combo_items.h"

#include <algorithm>

#include "platform/combo_text_block.h"
#include "platform/combo_texts.h"

namespace platform::detail {

ComboItems::~ComboItems() = default;

int ComboItems::SharedCount() const { return shared_ ? static_cast<int>(shared_->Size()) : 0; }

// Neither the row count nor a text changes, only where the texts are held, so this sends no signal
// and may run between a begin and an end call.
void ComboItems::TakeShared() {
  if (!shared_) return;
  texts_.reserve(texts_.size() + shared_->Size());
  for (qsizetype i = 0; i < shared_->Size(); ++i) texts_.append(shared_->At(i));
  shared_.reset();
}

int ComboItems::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(texts_.size()) + SharedCount();
}

QVariant ComboItems::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return row < texts_.size() ? texts_[row] : shared_->At(row - texts_.size());
  if (role == Qt::UserRole) return static_cast<size_t>(row) < data_.size() ? data_[static_cast<size_t>(row)] : 0;
  return {};
}

bool ComboItems::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rowCount()) return false;
  const int row = index.row();
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    // After this texts_ covers every row, so the index below is valid.
    if (row >= texts_.size()) TakeShared();
    texts_[row] = value.toString();
  } else if (role == Qt::UserRole) {
    // Grows only as far as needed: with 2 values stored, setting row 5 makes the size 6 and fills
    // rows 2 to 4 with 0.
    if (static_cast<size_t>(row) >= data_.size()) data_.resize(static_cast<size_t>(row) + 1, 0);
    data_[static_cast<size_t>(row)] = value.toLongLong();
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
  if (parent.isValid() || row < 0 || row > rowCount() || count <= 0) return false;
  beginInsertRows(parent, row, row + count - 1);
  // With 2 own and 3 shared texts, inserting at row 2 just extends the own ones and keeps the
  // block; inserting at row 3 splits the block and needs the copy.
  if (row > texts_.size()) TakeShared();
  texts_.insert(row, count, QString());
  // When data_ ends at or before row there is nothing to shift, and the new rows read 0.
  if (static_cast<size_t>(row) < data_.size()) data_.insert(data_.begin() + row, static_cast<size_t>(count), 0);
  endInsertRows();
  return true;
}

bool ComboItems::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
  beginRemoveRows(parent, row, row + count - 1);
  if (row + count > texts_.size()) {
    // Through the end: the shared list goes whole.
    if (row <= texts_.size() && row + count == rowCount()) {
      shared_.reset();
      // Only the own texts are left to remove. With 2 own and 3 shared, removing 4 rows from row 1
      // drops the block and leaves a count of 1; removing 2 rows from row 1 copies the block
      // first.
      count = static_cast<int>(texts_.size()) - row;
    } else {
      TakeShared();
    }
  }
  texts_.remove(row, count);
  if (static_cast<size_t>(row) < data_.size())
    data_.erase(data_.begin() + row, data_.begin() + std::min(data_.size(), static_cast<size_t>(row + count)));
  endRemoveRows();
  return true;
}

// Does not check row, unlike insertRows; ComboWidget brings the index into range first. The text
// is in place before the signal goes out, so no dataChanged has to follow.
void ComboItems::Insert(int row, const QString& text) {
  beginInsertRows(QModelIndex(), row, row);
  if (row > texts_.size()) TakeShared();
  texts_.insert(row, text);
  if (static_cast<size_t>(row) < data_.size()) data_.insert(data_.begin() + row, 0);
  endInsertRows();
}

void ComboItems::Append(const QStringList& texts) {
  // An empty list would give beginInsertRows a last row before the first.
  if (texts.isEmpty()) return;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
  // The new texts belong after the shared rows, so those must move into texts_ first.
  TakeShared();
  if (texts_.isEmpty()) {
    texts_ = texts;  // shared with the caller's list until either changes
  } else {
    texts_.append(texts);
  }
  endInsertRows();
}

void ComboItems::Append(const ComboTexts& texts) {
  const std::shared_ptr<const ComboTextBlock>& block = texts.Block();
  if (!block || block->Size() == 0) return;
  const int first = rowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(block->Size()) - 1);
  // Only one block can be held, so a second one is copied together with the first.
  if (shared_) {
    TakeShared();
    for (qsizetype i = 0; i < block->Size(); ++i) texts_.append(block->At(i));
  } else {
    shared_ = block;
  }
  endInsertRows();
}

void ComboItems::Replace(const QStringList& texts) {
  beginResetModel();
  texts_ = texts;
  shared_.reset();
  data_.clear();
  endResetModel();
}

}  // namespace platform::detail
