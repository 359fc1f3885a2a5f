/*
 * Turns Qt's mouse, key, selection and tooltip events on a table view into the list notifications
 * a Win32-style dialog expects. Double clicks, heading clicks and selection changes arrive through
 * signals connected in the constructor; the rest comes from overridden event handlers. Press,
 * double click and release share the press position and a flag, from which the release decides
 * whether a click is reported.
 */
#include "platform/list_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/list_model.h"
#include "platform/widget_notify.h"

namespace platform::detail {

ListWidget::ListWidget(QWidget* parent) : QTableView(parent), rows_(new ListModel(this)) {
  setModel(rows_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { NotifyParent(this, NM_DBLCLK, i.row(), i.column()); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { NotifyParent(this, LVN_COLUMNCLICK, -1, c); });
  // This must follow setModel, which gives the view a new selection model; a connection made
  // earlier would listen to the old one.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListWidget::ReportSelection);
}

void ListWidget::ReportSelection(const QItemSelection& selected, const QItemSelection& deselected) {
  // While quiet is nonzero, selection changes are dropped, not queued for later.
  if (quiet) return;
  auto rows_of = [](const QItemSelection& s) {
    std::vector<int> rows;
    // The selection lists cells, so a selected row of 3 columns appears three times; sorting and
    // unique leave one entry per row, in ascending order.
    for (const QModelIndex& i : s.indexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
  };
  const std::vector<int> now_selected = rows_of(selected);
  for (int row : rows_of(deselected)) {
    if (selectionModel()->isRowSelected(row, QModelIndex())) continue;  // only some cells went
    // The new state is 0 and the old one LVIS_SELECTED; the loop for selected rows below swaps the
    // two.
    NMLISTVIEW lv{NMHDR{HWND{}, 0, LVN_ITEMCHANGED}, row, 0, 0, LVIS_SELECTED, LVIF_STATE};
    SendNotify(this, lv.hdr);
  }
  for (int row : now_selected) {
    NMLISTVIEW lv{NMHDR{HWND{}, 0, LVN_ITEMCHANGED}, row, 0, LVIS_SELECTED, 0, LVIF_STATE};
    SendNotify(this, lv.hdr);
  }
}

void ListWidget::mousePressEvent(QMouseEvent* e) {
  press_pos_ = e->position().toPoint();
  QTableView::mousePressEvent(e);
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  press_pos_ = e->position().toPoint();
  double_click_ = true;
  QTableView::mouseDoubleClickEvent(e);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* e) {
  // The base class goes first, so a selection change it makes on release is reported before the
  // click.
  QTableView::mouseReleaseEvent(e);
  // Qt sends press, release, double click, release. Only the last release finds the flag set, and
  // clearing it here lets the next single click through.
  if (std::exchange(double_click_, false)) return;
  const QPoint at = e->position().toPoint();
  // Manhattan length adds both axes: a move of 3 across and 4 down counts as 7.
  if ((at - press_pos_).manhattanLength() > QApplication::startDragDistance()) return;  // a drag, not a click
  const int code = e->button() == Qt::LeftButton ? NM_CLICK : e->button() == Qt::RightButton ? NM_RCLICK : 0;
  if (!code) return;
  const QModelIndex index = indexAt(at);
  NotifyParent(this, code, index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}

void ListWidget::keyPressEvent(QKeyEvent* e) {
  if (const UINT vk = VirtualKeyOf(e->key())) {
    NMLVKEYDOWN key{NMHDR{HWND{}, 0, LVN_KEYDOWN}, static_cast<WORD>(vk), 0};
    SendNotify(this, key.hdr);
  }
  QTableView::keyPressEvent(e);
}

bool ListWidget::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QTableView::viewportEvent(e);
  auto* help = static_cast<QHelpEvent*>(e);
  const QModelIndex index = indexAt(help->pos());
  char text[1024] = {};
  if (index.isValid()) {
    NMLVGETINFOTIP tip;
    tip.hdr.code = LVN_GETINFOTIP;
    tip.pszText = text;
    tip.cchTextMax = static_cast<int>(sizeof text);
    tip.iItem = index.row();
    tip.iSubItem = index.column();
    SendNotify(this, tip.hdr);
    // The handler writes into the buffer directly, so the last byte is forced to zero before the
    // text is read as a string.
    text[sizeof text - 1] = 0;
  }
  if (text[0]) {
    QToolTip::showText(help->globalPos(), QString::fromUtf8(text), viewport(), visualRect(index));
  } else {
    QToolTip::hideText();
  }
  // The event ends here even without a text, so the view's own tooltip handling does not run.
  return true;
}

}  // namespace platform::detail
