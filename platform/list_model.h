// Internal: the rows of a report-view list. Rows live in a deque, so that a
// list filled at either end costs the same per row however long it is; a
// batch of rows goes in with one rows-inserted signal for each run of
// neighbouring new rows.
#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <deque>
#include <utility>
#include <vector>

namespace platform::detail {

struct ListRow {
  std::vector<QString> cells;  // column i; missing cells are empty
  qlonglong data = 0;          // the item data of the row
  quintptr record = 0;         // what a styled list keeps for the row
};

class ListModel : public QAbstractTableModel {
 public:
  explicit ListModel(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  int Rows() const { return static_cast<int>(rows_.size()); }
  int Columns() const { return static_cast<int>(headers_.size()); }

  // Returns the index of the column.
  int InsertColumn(int column, const QString& heading, Qt::Alignment alignment);

  // Inserts each row at its index in turn (an index past the end appends);
  // returns the index each row got when it went in.
  std::vector<int> InsertRows(std::vector<std::pair<int, ListRow>> rows);
  int InsertRow(int row, ListRow content);
  bool RemoveRow(int row);
  void Clear();

  const ListRow* RowAt(int row) const;
  // Changes a row in place and tells the views.
  bool SetCell(int row, int column, const QString& text);
  bool SetData(int row, qlonglong data);

 private:
  void PutRun(int first, std::deque<ListRow>& run);

  std::deque<ListRow> rows_;
  std::vector<QString> headers_;
  std::vector<Qt::Alignment> alignments_;
};

}  // namespace platform::detail
