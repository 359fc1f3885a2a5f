#pragma once
#include <QItemSelection>
#include <QPoint>
#include <QTableView>

namespace platform::detail {

class ListModel;

// A report-view list. It reports NM_CLICK and NM_RCLICK (row and column under
// the cursor, -1 for none), NM_DBLCLK, LVN_COLUMNCLICK, LVN_KEYDOWN before it
// acts on a key, LVN_ITEMCHANGED for every row whose selection changes (by the
// user or by code; deselected rows first) and asks its dialog for the info tip
// of the row under the cursor (LVN_GETINFOTIP).
class ListWidget : public QTableView {
 public:
  explicit ListWidget(QWidget* parent);
  ListModel* Rows() const { return rows_; }
  int quiet = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void ReportSelection(const QItemSelection& selected, const QItemSelection& deselected);
  ListModel* rows_;  // a child of the list
  QPoint press_pos_;
  bool double_click_ = false;  // the next release ends a double click: NM_DBLCLK said it all
};

}  // namespace platform::detail
