#include "platform/control_widgets.h"

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/icons.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace platform::detail {

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToStdString(const QString& s) { return s.toStdString(); }

void NotifyCommand(QWidget* control, int code) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  SendMessage(e->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(e->id), static_cast<unsigned>(code)),
              HwndToLParam(h));
}

void NotifyParent(QWidget* control, int code, int item, int sub_item, HTREEITEM tree_item) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  NMHDR hdr{h, static_cast<UINT_PTR>(e->id), code};
  if (tree_item) {
    NMTREEVIEW tv{hdr, tree_item};
    SendMessage(e->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&tv));
  } else {
    NMLISTVIEW lv{hdr, item, sub_item};  // its header serves the plain notifications too
    SendMessage(e->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&lv));
  }
}

int DuToPixelsX(const QWidget* w, int du) { return du * w->fontMetrics().averageCharWidth() / 4; }
int DuToPixelsY(const QWidget* w, int du) { return du * w->fontMetrics().height() / 8; }

namespace {

bool IsPrintable(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

}  // namespace

StaticWidget::StaticWidget(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

ElidedStaticWidget::ElidedStaticWidget(QWidget* parent) : StaticWidget(parent) {}

QString ElidedStaticWidget::ShownText() const {
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
}

bool ElidedStaticWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(e);
    if (text().isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text(), this);
    }
    return true;
  }
  return StaticWidget::event(e);
}

void ElidedStaticWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&p, room, int(alignment()), palette(), isEnabled(), ShownText(), foregroundRole());
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (!paint) return;
  QPainter p(this);
  paint(p, contentsRect());
}

// ---- edit ----

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!quiet) NotifyCommand(this, EN_CHANGE);
  });
}

void EditWidget::SetTextFromCode(const QString& text) {
  {
    Quiet q(quiet);
    setText(text);
  }
  NotifyCommand(this, EN_CHANGE);
}

void EditWidget::SetTypingRules(int limit, QString allowed) {
  has_rules_ = limit > 0 || !allowed.isEmpty();
  limit_ = limit;
  allowed_ = std::move(allowed);
}

void EditWidget::keyPressEvent(QKeyEvent* e) {
  if (char_hook && char_hook(e)) return;
  DefaultKeyPress(e);
}

void EditWidget::DefaultKeyPress(QKeyEvent* e) {
  if (!has_rules_ || isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QString typed;
  if (e->matches(QKeySequence::Paste)) {
    typed = QGuiApplication::clipboard()->text();
  } else if (IsPrintable(e->text())) {
    typed = e->text();
  } else {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QString accepted;
  for (QChar c : typed) {
    if (allowed_.isEmpty() || allowed_.contains(c)) accepted += c;
  }
  if (limit_ > 0) {
    qsizetype room = limit_ - (text().size() - selectedText().size());
    if (accepted.size() > room) accepted.truncate(std::max<qsizetype>(room, 0));
  }
  if (accepted.size() < typed.size()) MessageBeep(0);
  if (!accepted.isEmpty()) insert(accepted);
}

void EditWidget::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  NotifyCommand(this, EN_SETFOCUS);
}

void EditWidget::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  NotifyCommand(this, EN_KILLFOCUS);
  if (focus_out_hook) focus_out_hook(e);
}

MultiEditWidget::MultiEditWidget(QWidget* parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!quiet) NotifyCommand(this, EN_CHANGE);
  });
}

void MultiEditWidget::SetTextFromCode(const QString& text) {
  {
    Quiet q(quiet);
    setPlainText(text);
  }
  NotifyCommand(this, EN_CHANGE);
}

void MultiEditWidget::keyPressEvent(QKeyEvent* e) {
  if (limit > 0 && !isReadOnly() && IsPrintable(e->text()) &&
      toPlainText().size() - textCursor().selectedText().size() >= limit) {
    MessageBeep(0);
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

// ---- combo, buttons, slider, progress ----

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, [this] {
    if (!quiet) NotifyCommand(this, CBN_SELCHANGE);
  });
}

int ComboWidget::InsertItemKeepSelection(int index, const QString& text) {
  Quiet q(quiet);
  const int before = currentIndex();
  if (index < 0 || index > count()) index = count();
  insertItem(index, text);
  if (before < 0) setCurrentIndex(-1);
  return index;
}

CheckWidget::CheckWidget(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QAbstractButton::clicked, this, [this] { NotifyCommand(this, BN_CLICKED); });
}

RadioWidget::RadioWidget(QWidget* parent) : QRadioButton(parent) {
  setAutoExclusive(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (group) {
      for (RadioWidget* other : *group) {
        if (other != this && other->isChecked()) other->setChecked(false);
      }
    }
    NotifyCommand(this, BN_CLICKED);
  });
}

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(true);
  connect(this, &QAbstractButton::clicked, this, [this] { NotifyCommand(this, BN_CLICKED); });
}

SliderWidget::SliderWidget(Qt::Orientation o, QWidget* parent) : QSlider(o, parent) {
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setPageStep(1);
}

void SliderWidget::mouseReleaseEvent(QMouseEvent* e) {
  QSlider::mouseReleaseEvent(e);
  NotifyParent(this, NM_RELEASEDCAPTURE);
}

void SliderWidget::keyPressEvent(QKeyEvent* e) {
  const int before = value();
  QSlider::keyPressEvent(e);
  if (value() != before) NotifyParent(this, NM_RELEASEDCAPTURE);
}

ScrollBarWidget::ScrollBarWidget(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    const int proposed = sliderPosition();
    setSliderPosition(value());  // only the dialog's code moves the bar
    switch (action) {
      case SliderSingleStepAdd: return Report(SB_LINEDOWN, 0);
      case SliderSingleStepSub: return Report(SB_LINEUP, 0);
      case SliderPageStepAdd: return Report(SB_PAGEDOWN, 0);
      case SliderPageStepSub: return Report(SB_PAGEUP, 0);
      case SliderToMinimum: return Report(SB_TOP, 0);
      case SliderToMaximum: return Report(SB_BOTTOM, 0);
      case SliderMove: return Report(SB_THUMBTRACK, proposed);
      default: return;
    }
  });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { Report(SB_THUMBPOSITION, sliderPosition()); });
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e) {
  QScrollBar::mouseReleaseEvent(e);
  Report(SB_ENDSCROLL, 0);
}

void ScrollBarWidget::Report(int code, int pos) {
  HWND h = HandleOfWidget(this);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  const UINT msg = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(e->parent, msg, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(pos)), HwndToLParam(h));
}

ProgressWidget::ProgressWidget(QWidget* parent) : QProgressBar(parent) { setTextVisible(false); }

// ---- list and tree ----

ListWidget::ListWidget(QWidget* parent) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { NotifyParent(this, NM_CLICK, r, c); });
  connect(this, &QTableWidget::cellDoubleClicked, this,
          [this](int r, int c) { NotifyParent(this, NM_DBLCLK, r, c); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { NotifyParent(this, LVN_COLUMNCLICK, -1, c); });
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!quiet) NotifyParent(this, LVN_ITEMCHANGED, currentRow());
  });
}

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { NotifyParent(this, NM_CLICK, -1, 0, HandleOf(item)); });
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) NotifyParent(this, TVN_SELCHANGED, -1, 0, HandleOf(item));
  });
}

HTREEITEM TreeWidget::HandleOf(QTreeWidgetItem* item) const {
  return item ? static_cast<HTREEITEM>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

QTreeWidgetItem* TreeWidget::ItemOf(HTREEITEM h) const {
  auto it = items_.find(h);
  return it == items_.end() ? nullptr : it->second;
}

HTREEITEM TreeWidget::Add(QTreeWidgetItem* item) {
  HTREEITEM h = next_++;
  items_[h] = item;
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(h));
  return h;
}

void TreeWidget::Forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  if (HTREEITEM h = HandleOf(item)) items_.erase(h);
}

void TreeWidget::ForgetAll() { items_.clear(); }

// ---- tab ----

QSize PageArea::sizeHint() const {
  QSize s(0, 0);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) s = s.expandedTo(w->sizeHint());
  }
  return s;
}

QSize PageArea::minimumSizeHint() const {
  QSize s(0, 0);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) s = s.expandedTo(w->minimumSizeHint());
  }
  return s;
}

void PageArea::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) w->setGeometry(rect());
  }
}

void PageArea::childEvent(QChildEvent* e) {
  QWidget::childEvent(e);
  if (e->type() == QEvent::ChildPolished || e->type() == QEvent::ChildAdded) {
    if (auto* w = qobject_cast<QWidget*>(e->child()); w && !w->isWindow()) w->setGeometry(rect());
    updateGeometry();
  }
}

bool PageArea::event(QEvent* e) {
  if (e->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(e);
}

TabWidget::TabWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new QTabBar(this);
  bar_->setDrawBase(true);
  bar_->setExpanding(false);
  area_ = new PageArea(this);
  layout->addWidget(bar_);
  layout->addWidget(area_, 1);
  connect(bar_, &QTabBar::currentChanged, this, [this] {
    if (!quiet) NotifyParent(this, TCN_SELCHANGE);
  });
}

// ---- IP address ----

IpAddressWidget::IpAddressWidget(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000"));
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      auto* dot = new QLabel(QStringLiteral("."), this);
      dot->setTextFormat(Qt::PlainText);
      layout->addWidget(dot);
    }
    fields_[i] = new QLineEdit(this);
    fields_[i]->setFrame(false);
    fields_[i]->setAlignment(Qt::AlignCenter);
    fields_[i]->setMaxLength(3);
    fields_[i]->setFixedWidth(width);
    fields_[i]->installEventFilter(this);
    connect(fields_[i], &QLineEdit::textEdited, this, [this, i] {
      if (fields_[i]->text().size() == 3 && i < 3) {
        fields_[i + 1]->setFocus();
        fields_[i + 1]->selectAll();
      }
      NotifyParent(this, IPN_FIELDCHANGED, i);
    });
    connect(fields_[i], &QLineEdit::editingFinished, this, [this, i] {
      if (fields_[i]->text().toInt() > 255) fields_[i]->setText(QStringLiteral("255"));
    });
    layout->addWidget(fields_[i]);
  }
  setFocusProxy(fields_[0]);
}

bool IpAddressWidget::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  int i = 0;
  while (i < 4 && fields_[i] != watched) ++i;
  if (i == 4) return false;
  const QString text = key->text();
  if (text == QStringLiteral(".") || text == QStringLiteral(" ")) {
    if (i < 3 && !fields_[i]->text().isEmpty()) {
      fields_[i + 1]->setFocus();
      fields_[i + 1]->selectAll();
    }
    return true;
  }
  if (key->key() == Qt::Key_Backspace && i > 0 && fields_[i]->cursorPosition() == 0 &&
      !fields_[i]->hasSelectedText()) {
    fields_[i - 1]->setFocus();
    fields_[i - 1]->end(false);
    return true;
  }
  if (IsPrintable(text) && !text.at(0).isDigit()) {
    MessageBeep(0);
    return true;
  }
  return false;
}

void IpAddressWidget::SetAddress(DWORD address) {
  for (int i = 0; i < 4; ++i) fields_[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
}

int IpAddressWidget::GetAddress(DWORD* address) const {
  DWORD value = 0;
  int filled = 0;
  for (int i = 0; i < 4; ++i) {
    const QString t = fields_[i]->text();
    if (!t.isEmpty()) ++filled;
    value = (value << 8) | static_cast<DWORD>(std::min(t.toInt(), 255));
  }
  if (address) *address = value;
  return filled;
}

void IpAddressWidget::Clear() {
  for (QLineEdit* f : fields_) f->clear();
}

QString IpAddressWidget::Text() const {
  DWORD a = 0;
  if (GetAddress(&a) == 0) return {};
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF);
}

// ---- time picker, icon ----

TimePickerWidget::TimePickerWidget(QWidget* parent) : QDateTimeEdit(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setCalendarPopup(false);
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!quiet) NotifyParent(this, DTN_DATETIMECHANGE);
  });
}

IconWidget::IconWidget(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void IconWidget::SetIcon(int icon_id) {
  QIcon icon = LoadIcon(icon_id);
  if (icon.isNull()) {
    clear();
  } else {
    setPixmap(icon.pixmap(32, 32));
  }
}

}  // namespace platform::detail
