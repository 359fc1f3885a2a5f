/*
 * Holds the rows, headings and alignments of a report-view list and brackets insertions, removals
 * and resets with the signals Qt's views rely on. Headings and alignments are inserted at the same
 * index, so the length of either is the column count. A row may store fewer cells than there are
 * columns: reading treats the missing ones as empty, and writing grows the row. New rows pass
 * through InsertRows, which gathers neighbours into a run and hands each run to PutRun.
 */
#include "platform/list_model.h"

#include <algorithm>
#include <iterator>

namespace platform::detail {

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns(); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
  const ListRow* row = RowAt(index.row());
  const int column = index.column();
  if (!row || column < 0 || column >= Columns()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return static_cast<size_t>(column) < row->cells.size() ? row->cells[static_cast<size_t>(column)] : QString();
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignments_[static_cast<size_t>(column)]);
    case Qt::UserRole: return column == 0 ? QVariant::fromValue(row->data) : QVariant();
    default: return {};
  }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= Columns()) return {};
  if (role == Qt::DisplayRole) return headers_[static_cast<size_t>(section)];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignments_[static_cast<size_t>(section)]);
  return {};
}

int ListModel::InsertColumn(int column, const QString& heading, Qt::Alignment alignment) {
  if (column < 0 || column > Columns()) column = Columns();
  beginInsertColumns(QModelIndex(), column, column);
  headers_.insert(headers_.begin() + column, heading);
  alignments_.insert(alignments_.begin() + column, alignment);
  for (ListRow& row : rows_) {
    // A row that ends at or before the new column needs no shift. With 2 stored cells, inserting
    // column 1 moves the second cell to index 2, while inserting column 2 leaves the row alone.
    if (static_cast<size_t>(column) < row.cells.size()) row.cells.insert(row.cells.begin() + column, QString());
  }
  endInsertColumns();
  return column;
}

void ListModel::PutRun(int first, std::deque<ListRow>& run) {
  if (run.empty()) return;
  // Qt takes the last index inclusively: 3 rows placed at 5 are announced as 5 to 7.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(run.size()) - 1);
  rows_.insert(rows_.begin() + first, std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
  endInsertRows();
  run.clear();
}

std::vector<int> ListModel::InsertRows(std::vector<std::pair<int, ListRow>> rows) {
  std::vector<int> placed;
  placed.reserve(rows.size());
  // New rows that stand together go in as one run: its place in the list
  // as it will be, and its rows in order.
  std::deque<ListRow> run;
  int first = 0;
  for (auto& [at, content] : rows) {
    // Pending rows count as present, so each index means what it would after single inserts. With
    // 5 rows, requests 5, 5 and 6 build one run: the second goes before the first, the third
    // between them.
    const int count = Rows() + static_cast<int>(run.size());
    int row = at < 0 || at > count ? count : at;
    // A row that neither falls inside the run nor touches its ends cannot join it, so the run goes
    // into the list first.
    if (!run.empty() && (row < first || row > first + static_cast<int>(run.size()))) {
      PutRun(first, run);
      row = std::min(row, Rows());
    }
    if (run.empty()) first = row;
    const int inRun = row - first;
    if (inRun == 0)
      run.push_front(std::move(content));
    else if (inRun == static_cast<int>(run.size()))
      run.push_back(std::move(content));
    else
      run.insert(run.begin() + inRun, std::move(content));
    placed.push_back(row);
  }
  PutRun(first, run);
  return placed;
}

int ListModel::InsertRow(int row, ListRow content) {
  std::vector<std::pair<int, ListRow>> one;
  one.emplace_back(row, std::move(content));
  return InsertRows(std::move(one)).front();
}

bool ListModel::RemoveRow(int row) {
  if (row < 0 || row >= Rows()) return false;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
  return true;
}

void ListModel::Clear() {
  if (rows_.empty()) return;
  beginResetModel();
  rows_.clear();
  endResetModel();
}

// The pointer leads into the deque, so do not keep it across insertions or removals.
const ListRow* ListModel::RowAt(int row) const {
  return row >= 0 && row < Rows() ? &rows_[static_cast<size_t>(row)] : nullptr;
}

bool ListModel::SetCell(int row, int column, const QString& text) {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return false;
  std::vector<QString>& cells = rows_[static_cast<size_t>(row)].cells;
  // Writing column 3 of a row with 1 cell grows it to 4, leaving columns 1 and 2 empty.
  if (static_cast<size_t>(column) >= cells.size()) cells.resize(static_cast<size_t>(column) + 1);
  cells[static_cast<size_t>(column)] = text;
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
  return true;
}

bool ListModel::SetData(int row, qlonglong data) {
  if (row < 0 || row >= Rows()) return false;
  rows_[static_cast<size_t>(row)].data = data;
  return true;
}

}  // namespace platform::detail
