/*
 * Adapts Qt controls to a parent window that expects Win32 messages: Qt signals and events become
 * WM_COMMAND, WM_NOTIFY or scroll messages, sent to the parent found in the window registry. The
 * control classes share the senders near the top, which drop a message when the control is not
 * registered or has no parent. Some Qt signals also fire for changes made by code, so several
 * controls hold a quiet flag during such a change to keep it from being reported. Several classes
 * also replace Qt's own size hints, key handling or focus steps. In the address and time fields,
 * an automatic move to the next field leaves a mark, so that a separator typed right after it does
 * not skip a field.
 */
#include "platform/control_widgets.h"

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <QVBoxLayout>

#include "platform/button_arrows.h"
#include "platform/combo_items.h"
#include "platform/icons.h"
#include "platform/list_model.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wheel_focus.h"
#include "platform/window_registry.h"

namespace platform::detail {

// The length comes from the view, so the bytes need no terminating null.
QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToStdString(const QString& s) { return s.toStdString(); }

// The low word of wParam carries the control's id and the high word the notification code; lParam
// carries the control's handle.
void NotifyCommand(QWidget* control, int code) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  SendMessage(e->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(e->id), static_cast<unsigned>(code)),
              HwndToLParam(h));
}

// A nonzero tree_item selects the tree structure, otherwise item and sub_item travel in the list
// structure. Both live on this stack frame, so the receiver may use the pointer only during the
// call.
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

// For notifications with their own structure. The caller sets the code, and hdr must be the first
// member of that structure, because the receiver casts the header's address back to the whole. The
// parent may write answers into it, as the tooltip code of ListWidget relies on.
LRESULT SendNotify(QWidget* control, NMHDR& hdr) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return 0;
  hdr.hwndFrom = h;
  hdr.idFrom = static_cast<UINT_PTR>(e->id);
  return SendMessage(e->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Returns 0 for a key without a counterpart here, and ListWidget::keyPressEvent() then sends
// nothing.
UINT VirtualKeyOf(int key) {
  // Qt's codes for letters and digits are the ASCII values of the capitals and digits, and so are
  // the virtual-key codes, so the number passes unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<UINT>(key);
  }
  // Both sets number the function keys in sequence: F5 is four past F1 in each.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

// Both measures are taken from the font the widget has at this moment, so set the font first.
DialogUnits::DialogUnits(const QWidget* w)
    : char_width(w->fontMetrics().averageCharWidth()), char_height(w->fontMetrics().height()) {}

namespace {

// Tells typed characters from keys such as Backspace, Tab or Enter, whose text is a control
// character, and from Shift or the arrows, whose text is empty. One control character anywhere
// makes the whole text unprintable.
bool IsPrintable(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

}  // namespace

namespace {
// Dynamic property that marks a group box which has had a title at some time.
constexpr char kKeepsTitleRow[] = "qvKeepsTitleRow";
constexpr char kBlankTitle[] = " ";
}  // namespace

// A group box without a title gives up its title row, which would shift its contents. Once a group
// has had a title, an empty one is therefore stored as a single blank: "Options" followed by ""
// leaves " ". The mark depends on the old title, so it must be set before setTitle().
void SetGroupTitle(QGroupBox* group, const QString& title) {
  if (!group->title().isEmpty()) group->setProperty(kKeepsTitleRow, true);
  group->setTitle(title.isEmpty() && group->property(kKeepsTitleRow).toBool() ? QString(kBlankTitle) : title);
}

// Turns the stored blank back into an empty string, so callers do not see the placeholder.
QString GroupTitle(const QGroupBox* group) {
  return group->property(kKeepsTitleRow).toBool() && group->title() == QLatin1String(kBlankTitle) ? QString() : group->title();
}

// Plain text keeps Qt from reading a text with tags in it as rich text.
StaticWidget::StaticWidget(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// With a fixed width the text wraps at minimumWidth(), whatever width the layout offers, so the
// height must be worked out for that width.
int StaticWidget::heightForWidth(int width) const {
  return QLabel::heightForWidth(FixedWidth() ? minimumWidth() : width);
}

// QLabel picks a width of its own for wrapped text. This puts the fixed width in its place and
// raises the height to what the text needs there; the height is never lowered below the hint.
QSize StaticWidget::WrappedAtFixedWidth(QSize hint) const {
  if (!wordWrap() || !FixedWidth()) return hint;
  return QSize(minimumWidth(), std::max(hint.height(), heightForWidth(minimumWidth())));
}

// Applied last in both hints, so a positive fixed_room overrides even the fixed wrapping width.
// The height stays as it was.
QSize StaticWidget::WithFixedRoom(QSize hint) const {
  if (fixed_room > 0) hint.setWidth(fixed_room);
  return hint;
}

QSize StaticWidget::sizeHint() const { return WithFixedRoom(WrappedAtFixedWidth(QLabel::sizeHint())); }

QSize StaticWidget::minimumSizeHint() const {
  return WithFixedRoom(WrappedAtFixedWidth(QLabel::minimumSizeHint()));
}

ElidedStaticWidget::ElidedStaticWidget(QWidget* parent) : StaticWidget(parent) {}

// Cuts the middle, so the start and end of a long text stay readable. The result is worked out
// anew at each paint and follows the width; text() keeps the full string.
QString ElidedStaticWidget::ShownText() const {
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
}

// The tip shows the full text, whether or not it is cut on screen. Returning true keeps QLabel
// from handling the tooltip event as well.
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

// QLabel's painting is not called, as it would draw the uncut text, so the frame has to be drawn
// here too.
void ElidedStaticWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&p, room, int(alignment()), palette(), isEnabled(), ShownText(), foregroundRole());
}

// The frame comes first, then the stored shapes, and the paint callback last, so its output lies
// on top.
void CanvasWidget::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (drawing.empty() && !paint) return;
  QPainter p(this);
  PaintShapes(p, drawing);
  if (paint) paint(p, contentsRect());
}

// ---- edit ----

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
  // textChanged fires for typing and for setText() alike; the flag tells the two apart.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!quiet) NotifyCommand(this, EN_CHANGE);
  });
}

// setText() emits textChanged only if the text differs. Muting the signal and sending EN_CHANGE by
// hand gives exactly one notification either way. The inner block ends the quiet period first, so
// edits that a handler makes in response are reported as usual.
void EditWidget::SetTextFromCode(const QString& text) {
  {
    Quiet q(quiet);
    setText(text);
  }
  NotifyCommand(this, EN_CHANGE);
}

// A limit of 0 or less means no length limit, and an empty allowed string admits every character;
// either rule alone switches the checks on. They are applied to key input in DefaultKeyPress(),
// not to SetTextFromCode().
void EditWidget::SetTypingRules(int limit, QString allowed) {
  has_rules_ = limit > 0 || !allowed.isEmpty();
  limit_ = limit;
  allowed_ = std::move(allowed);
}

// A hook that returns true has dealt with the key, and nothing else happens.
void EditWidget::keyPressEvent(QKeyEvent* e) {
  if (char_hook && char_hook(e)) return;
  DefaultKeyPress(e);
}

void EditWidget::DefaultKeyPress(QKeyEvent* e) {
  // A read-only field still needs Qt's handling for moving the cursor, selecting and copying.
  if (!has_rules_ || isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QString typed;
  // Pasted text goes through the same filter as typed text. This test has to come first, since the
  // text of Ctrl+V is a control character and would fall through to Qt's unfiltered paste.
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
    // The selection is about to be replaced, so it counts as free room. With a limit of 8, a text
    // of 8 and 3 characters selected, room is 3: a paste of 5 keeps its first 3. A text set from
    // code may already exceed the limit, which makes room negative; nothing is accepted then.
    qsizetype room = limit_ - (text().size() - selectedText().size());
    if (accepted.size() > room) accepted.truncate(std::max<qsizetype>(room, 0));
  }
  // Beeps if anything was dropped but still inserts the rest: "12a3" with only digits allowed
  // gives "123". When nothing is left, insert() must not be called, because it would delete the
  // selection.
  if (accepted.size() < typed.size()) MessageBeep(0);
  if (!accepted.isEmpty()) insert(accepted);
}

void EditWidget::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  NotifyCommand(this, EN_SETFOCUS);
}

// The parent is told before the hook runs, and both come after Qt has finished with the event.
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

// Sends one EN_CHANGE, as in EditWidget. Note that setPlainText() also clears the undo history and
// resets the cursor.
void MultiEditWidget::SetTextFromCode(const QString& text) {
  {
    Quiet q(quiet);
    setPlainText(text);
  }
  NotifyCommand(this, EN_CHANGE);
}

// Only printable keys are held back at the limit, so Backspace and the arrows keep working.
// Selected text counts as free: with a limit of 10 and 10 characters, a key is refused, but with
// one of them selected 9 remain and it passes.
void MultiEditWidget::keyPressEvent(QKeyEvent* e) {
  if (limit > 0 && !isReadOnly() && IsPrintable(e->text()) &&
      toPlainText().size() - textCursor().selectedText().size() >= limit) {
    MessageBeep(0);
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

// ---- combo, buttons, slider, progress ----

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent), items_(new ComboItems(this)) {
  // Items live in this model, and the insert, append and replace methods below work on it
  // directly.
  setModel(items_);
  TakeWheelOnlyWithFocus(this);
  // activated fires for a choice by the user, not for setCurrentIndex().
  connect(this, &QComboBox::activated, this, [this] {
    if (!quiet) NotifyCommand(this, CBN_SELCHANGE);
  });
  // The cached size hint depends on the item texts, so each of these changes has to drop it.
  connect(items_, &QAbstractItemModel::rowsInserted, this, &ComboWidget::ItemsChanged);
  connect(items_, &QAbstractItemModel::rowsRemoved, this, &ComboWidget::ItemsChanged);
  connect(items_, &QAbstractItemModel::dataChanged, this, &ComboWidget::ItemsChanged);
  connect(items_, &QAbstractItemModel::modelReset, this, &ComboWidget::ItemsChanged);
}

// Keeps filling a combo cheap: of a hundred inserts between two layout passes, only the first
// drops the hint and calls updateGeometry(); the rest return early.
void ComboWidget::ItemsChanged() {
  if (sizeAdjustPolicy() == AdjustToContents) return;  // Qt's own from here on
  // Not asked since the last change: no layout holds the old hint.
  if (!hint_.isValid()) return;
  hint_ = QSize();
  updateGeometry();
}

// Until the first show the hint is computed here and cached; showEvent() then switches the policy
// and Qt takes over.
QSize ComboWidget::sizeHint() const {
  if (sizeAdjustPolicy() == AdjustToContents) return QComboBox::sizeHint();
  if (hint_.isValid()) return hint_;
  // Qt's rule for text items: the widest text (seven x without items), one
  // line high, with the frame and arrow the style adds.
  const QFontMetrics& fm = fontMetrics();
  QSize size(0, std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
  if (count() == 0) size.setWidth(7 * fm.horizontalAdvance(u'x'));
  // Pages repeat the same item texts in many combos: each is measured once.
  static QHash<QString, int> widths;
  // The null character separates font key and text, so that two different pairs cannot join into
  // the same key.
  const QString fontKey = font().key() + QChar(0);
  for (int i = 0; i < count(); ++i) {
    const QString text = itemText(i);
    auto known = widths.constFind(fontKey + text);
    if (known == widths.constEnd()) known = widths.insert(fontKey + text, fm.boundingRect(text).width());
    size.setWidth(std::max(size.width(), *known));
  }
  QStyleOptionComboBox option;
  initStyleOption(&option);
  hint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, size, this);
  return hint_;
}

// The policy check makes this a one-time switch; later shows leave the policy alone.
void ComboWidget::showEvent(QShowEvent* e) {
  if (sizeAdjustPolicy() != AdjustToContents) setSizeAdjustPolicy(AdjustToContents);
  QComboBox::showEvent(e);
}

void ComboWidget::changeEvent(QEvent* e) {
  // The cached hint was measured with the old font or style.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) hint_ = QSize();
  QComboBox::changeEvent(e);
}

// An index outside 0 to count(), such as -1, appends; the return value is the position really
// used. Qt may select the first item put into an empty combo, so a combo that had no selection is
// set back to none.
int ComboWidget::InsertItemKeepSelection(int index, const QString& text) {
  Quiet q(quiet);
  const int before = currentIndex();
  if (index < 0 || index > count()) index = count();
  items_->Insert(index, text);
  if (before < 0) setCurrentIndex(-1);
  return index;
}

// Unlike InsertItemKeepSelection(), this ends with no selection even if there was one before.
void ComboWidget::AppendItems(const QStringList& texts) {
  Quiet q(quiet);
  items_->Append(texts);
  setCurrentIndex(-1);
}

void ComboWidget::ReplaceItems(const QStringList& texts) {
  Quiet q(quiet);
  items_->Replace(texts);
  setCurrentIndex(-1);
}

CheckWidget::CheckWidget(QWidget* parent) : QCheckBox(parent) {
  PassArrowsOn(this);
  // clicked comes after nextCheckState(), so the parent already finds the new state when it
  // handles BN_CLICKED. Setting the state from code does not emit it.
  connect(this, &QAbstractButton::clicked, this, [this] { NotifyCommand(this, BN_CLICKED); });
}

// With manual set, a click leaves the box as it is but is still reported, so the parent decides on
// the state.
void CheckWidget::nextCheckState() {
  if (manual) return;
  const Qt::CheckState now = checkState();
  // The order is unchecked, checked, partial, unchecked, whereas Qt's own goes from unchecked to
  // partial. In the two-state case a partial mark set from code becomes checked.
  if (three_state) {
    setCheckState(now == Qt::Unchecked ? Qt::Checked : now == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
  } else {
    setCheckState(now == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

// As a child of the control, the notifier is destroyed together with it.
ClickNotifier::ClickNotifier(QWidget* control) : QObject(control) { control->installEventFilter(this); }

// Reports on the press, not the release. A double click gives STN_CLICKED for its first press and
// STN_DBLCLK for the second. Left clicks are consumed even when the control is disabled; they are
// just not reported then. Other buttons pass through.
bool ClickNotifier::eventFilter(QObject* watched, QEvent* e) {
  const bool press = e->type() == QEvent::MouseButtonPress;
  const bool double_click = e->type() == QEvent::MouseButtonDblClick;
  if ((press || double_click) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->isEnabled()) NotifyCommand(w, press ? STN_CLICKED : STN_DBLCLK);
    return true;
  }
  return QObject::eventFilter(watched, e);
}

RadioWidget::RadioWidget(QWidget* parent) : QRadioButton(parent) {
  // Qt's automatic exclusion covers all radio buttons with the same parent; here the group list
  // decides which belong together.
  setAutoExclusive(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The others are cleared before the notification, so the parent does not see two marked at
    // once. setChecked() emits no clicked, so they send nothing. Without a group no other button
    // is touched.
    if (group) {
      for (RadioWidget* other : *group) {
        if (other != this && other->isChecked()) other->setChecked(false);
      }
    }
    NotifyCommand(this, BN_CLICKED);
  });
}

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
  // Lets Enter press the focused button in a dialog. Qt turns this on by itself only for buttons
  // with a QDialog parent.
  setAutoDefault(true);
  PassArrowsOn(this);
  connect(this, &QAbstractButton::clicked, this, [this] { NotifyCommand(this, BN_CLICKED); });
}

SliderWidget::SliderWidget(Qt::Orientation o, QWidget* parent) : QSlider(o, parent) {
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  // PageUp, PageDown and a click beside the handle move by one position, not by Qt's default of
  // ten.
  setPageStep(1);
  TakeWheelOnlyWithFocus(this);
}

// Sent on each release, even if the value is the same as before the press.
void SliderWidget::mouseReleaseEvent(QMouseEvent* e) {
  QSlider::mouseReleaseEvent(e);
  NotifyParent(this, NM_RELEASEDCAPTURE);
}

// A key press has no mouse release to mark its end, so a changed value stands in for it. A key
// that leaves the value alone, such as Right at the maximum, sends nothing.
void SliderWidget::keyPressEvent(QKeyEvent* e) {
  const int before = value();
  QSlider::keyPressEvent(e);
  if (value() != before) NotifyParent(this, NM_RELEASEDCAPTURE);
}

void SliderWidget::wheelEvent(QWheelEvent* e) {
  const int before = value();
  QSlider::wheelEvent(e);
  if (value() != before) NotifyParent(this, NM_RELEASEDCAPTURE);
}

ScrollBarWidget::ScrollBarWidget(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    // Qt emits actionTriggered after moving the slider position but before adopting it as the
    // value, so putting the position back cancels the move. The proposed position has to be read
    // first. With the value at 20 and the thumb dragged to 35, the bar returns to 20 and the
    // parent receives SB_THUMBTRACK with 35.
    const int proposed = sliderPosition();
    setSliderPosition(value());  // only the dialog's code moves the bar
    switch (action) {
      // The down and up codes serve horizontal bars too, where the same numbers mean right and
      // left.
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

// The base call emits sliderReleased after a drag, so SB_ENDSCROLL follows SB_THUMBPOSITION and
// closes the sequence.
void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e) {
  QScrollBar::mouseReleaseEvent(e);
  Report(SB_ENDSCROLL, 0);
}

// The position is 0 except with the two thumb codes. The orientation picks the message, and the
// handle in lParam tells the parent which bar sent it.
void ScrollBarWidget::Report(int code, int pos) {
  HWND h = HandleOfWidget(this);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  const UINT msg = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(e->parent, msg, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(pos)), HwndToLParam(h));
}

ProgressWidget::ProgressWidget(QWidget* parent) : QProgressBar(parent) { setTextVisible(false); }

// ---- list and tree ----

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
  // Carries the cell that was hit; a header click has no row and passes -1.
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { NotifyParent(this, NM_DBLCLK, i.row(), i.column()); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { NotifyParent(this, LVN_COLUMNCLICK, -1, c); });
  // setModel() gives the view a new selection model, so this connection must come after it.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListWidget::ReportSelection);
}

void ListWidget::ReportSelection(const QItemSelection& selected, const QItemSelection& deselected) {
  if (quiet) return;
  // Qt lists selected cells, not rows: row 4 in a table of three columns appears three times and
  // is reduced to one entry here.
  auto rows_of = [](const QItemSelection& s) {
    std::vector<int> rows;
    for (const QModelIndex& i : s.indexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
  };
  // Collected before the first message goes out, so a handler that changes the list cannot disturb
  // the rows still to be reported.
  const std::vector<int> now_selected = rows_of(selected);
  // Rows that lost the selection come first, with new state 0 and old state LVIS_SELECTED, then
  // the new ones with the two reversed. Moving from row 2 to row 5 thus reports 2, then 5.
  for (int row : rows_of(deselected)) {
    if (selectionModel()->isRowSelected(row, QModelIndex())) continue;  // only some cells went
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
  // Qt sends press, release, double click, release. The flag keeps that second release from being
  // reported as another click; NM_DBLCLK comes from the doubleClicked signal.
  double_click_ = true;
  QTableView::mouseDoubleClickEvent(e);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* e) {
  QTableView::mouseReleaseEvent(e);
  // Reads and clears the flag in one step, so the next ordinary release counts again.
  if (std::exchange(double_click_, false)) return;
  const QPoint at = e->position().toPoint();
  if ((at - press_pos_).manhattanLength() > QApplication::startDragDistance()) return;  // a drag, not a click
  const int code = e->button() == Qt::LeftButton ? NM_CLICK : e->button() == Qt::RightButton ? NM_RCLICK : 0;
  if (!code) return;
  // A click outside the rows is still reported, with -1 for both row and column.
  const QModelIndex index = indexAt(at);
  NotifyParent(this, code, index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}

// The parent is told before the table acts, so it still sees the old selection. Its answer is
// ignored and the table gets the key in any case.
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
  // Starts zeroed, so a parent that does not answer leaves an empty text and the tip is hidden.
  char text[1024] = {};
  if (index.isValid()) {
    NMLVGETINFOTIP tip;
    tip.hdr.code = LVN_GETINFOTIP;
    tip.pszText = text;
    tip.cchTextMax = static_cast<int>(sizeof text);
    tip.iItem = index.row();
    tip.iSubItem = index.column();
    SendNotify(this, tip.hdr);
    // A handler may fill the buffer to its last byte; this guarantees the end that fromUtf8()
    // looks for.
    text[sizeof text - 1] = 0;
  }
  if (text[0]) {
    // Given the cell's rectangle, Qt hides the tip once the mouse leaves that cell.
    QToolTip::showText(help->globalPos(), QString::fromUtf8(text), viewport(), visualRect(index));
  } else {
    QToolTip::hideText();
  }
  return true;
}

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { NotifyParent(this, NM_CLICK, -1, 0, HandleOf(item)); });
  // Fires for changes made by code as well as by the user. When no item is current any more,
  // nothing is sent.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) NotifyParent(this, TVN_SELCHANGED, -1, 0, HandleOf(item));
  });
}

// The handle is kept in the item's own data. A null item, or one that never went through Add(),
// gives 0.
HTREEITEM TreeWidget::HandleOf(QTreeWidgetItem* item) const {
  return item ? static_cast<HTREEITEM>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

QTreeWidgetItem* TreeWidget::ItemOf(HTREEITEM h) const {
  auto it = items_.find(h);
  return it == items_.end() ? nullptr : it->second;
}

// Handles come from a counter and are not reused here, so an old handle finds nothing rather than
// some newer item.
HTREEITEM TreeWidget::Add(QTreeWidgetItem* item) {
  HTREEITEM h = next_++;
  items_[h] = item;
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(h));
  return h;
}

// Drops the handles of the item and everything below it. It walks the live items and deletes none,
// so call it before they are destroyed.
void TreeWidget::Forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  if (HTREEITEM h = HandleOf(item)) items_.erase(h);
}

// The counter keeps running, so handles given out earlier stay unknown.
void TreeWidget::ForgetAll() { items_.clear(); }

// ---- tab ----

QSize PageArea::sizeHint() const {
  // Takes the largest width and height over all pages, hidden ones included, so changing pages
  // does not resize the control: 300x100 and 200x250 give 300x250. Child windows such as dialogs
  // are left out.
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

// Hidden pages are resized too, so a page already has the right size when it is shown.
void PageArea::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) w->setGeometry(rect());
  }
}

void PageArea::childEvent(QChildEvent* e) {
  QWidget::childEvent(e);
  // At ChildAdded a page may still be under construction, so the work is repeated at
  // ChildPolished, when it is complete.
  if (e->type() == QEvent::ChildPolished || e->type() == QEvent::ChildAdded) {
    if (auto* w = qobject_cast<QWidget*>(e->child()); w && !w->isWindow()) w->setGeometry(rect());
    updateGeometry();
  }
}

bool PageArea::event(QEvent* e) {
  // The pages are placed by hand, so a change in a page's hint has to be passed on to the outer
  // layout from here.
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
  // Also fires when code changes the tab, or adds the first one, hence the flag.
  connect(bar_, &QTabBar::currentChanged, this, [this] {
    if (!quiet) NotifyParent(this, TCN_SELCHANGE);
  });
}

// ---- IP address ----

IpAddressWidget::IpAddressWidget(QWidget* parent) : QFrame(parent) {
  // The sunken frame and base colour surround four frameless fields, so that together they look
  // like one edit control.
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
    // textEdited is not emitted for setText(), so SetAddress(), SetText() and Clear() do not
    // notify from here.
    connect(fields_[i], &QLineEdit::textEdited, this, [this, i] {
      // Typing 256 becomes 255 with a beep. setText() leaves the cursor at the end, so the move to
      // the next field below still happens.
      if (fields_[i]->text().toInt() > 255) {
        MessageBeep(0);
        fields_[i]->setText(QStringLiteral("255"));
      }
      // The cursor test keeps an edit inside the field from jumping on: putting a 1 before "23"
      // leaves the cursor at 1.
      if (fields_[i]->text().size() == 3 && i < 3 && fields_[i]->cursorPosition() == 3) {
        MoveTo(i + 1);
        // Must follow MoveTo(), since the focus arriving there resets the mark in eventFilter().
        auto_advance_.Moved();
      }
      // From the first edit on, Text() is built from the fields and no longer returns the string
      // given to SetText().
      holding_ = false;
      NotifyParent(this, IPN_FIELDCHANGED, i);
      NotifyCommand(this, EN_CHANGE);
    });
    connect(fields_[i], &QLineEdit::editingFinished, this, [this, i] {
      if (fields_[i]->text().toInt() > 255) fields_[i]->setText(QStringLiteral("255"));
    });
    layout->addWidget(fields_[i]);
  }
  setFocusProxy(fields_[0]);
}

// Selecting the content lets the next digit replace it.
void IpAddressWidget::MoveTo(int i) {
  fields_[i]->setFocus();
  fields_[i]->selectAll();
}

bool IpAddressWidget::eventFilter(QObject* watched, QEvent* e) {
  // Any arrival of the focus ends it; the automatic move marks itself after its own.
  if (e->type() == QEvent::FocusIn) auto_advance_.Reset();
  if (e->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, e);
  auto* key = static_cast<QKeyEvent*>(e);
  int i = 0;
  while (i < 4 && fields_[i] != watched) ++i;
  if (i == 4) return false;
  const bool after_auto_move = auto_advance_.JustMoved(*key);
  if (key->matches(QKeySequence::Paste)) {
    Paste(i);
    return true;
  }
  QLineEdit* field = fields_[i];
  const QString text = key->text();
  if (text == QStringLiteral(".") || text == QStringLiteral(" ")) {
    // After 192 the focus has already moved on, so the dot of "192." is only swallowed; otherwise
    // it would skip a second field that still holds digits. In an empty or the last field it does
    // nothing either.
    if (!after_auto_move && i < 3 && !field->text().isEmpty()) MoveTo(i + 1);
    return true;
  }
  // Backspace at the start of a field goes on in the one before: if that holds 168, it takes the
  // focus and becomes 16. If it is empty, only the focus moves and nothing is reported.
  if (key->key() == Qt::Key_Backspace && i > 0 && field->cursorPosition() == 0 && !field->hasSelectedText()) {
    QLineEdit* before = fields_[i - 1];
    before->setFocus();
    // Moves the cursor to the end and drops any selection, so that exactly one digit is removed.
    before->end(false);
    if (before->text().isEmpty()) return true;
    before->backspace();
    holding_ = false;
    NotifyParent(this, IPN_FIELDCHANGED, i - 1);
    NotifyCommand(this, EN_CHANGE);
    return true;
  }
  if (IsPrintable(text) && !text.at(0).isDigit()) {
    MessageBeep(0);
    return true;
  }
  // A digit typed past the end of a full field goes on into the next one.
  if (IsPrintable(text) && i < 3 && field->text().size() == 3 && field->cursorPosition() == 3 &&
      !field->hasSelectedText()) {
    // The resent key passes through this filter again for the next field. MoveTo() has selected
    // that field's content, so this branch does not match a second time and the digit replaces
    // what was there.
    MoveTo(i + 1);
    QApplication::sendEvent(fields_[i + 1], e);
    return true;
  }
  return false;
}

// Takes either a whole address, which fills all four fields from wherever the cursor is, or a
// single number for field i. Anything else beeps and changes nothing.
void IpAddressWidget::Paste(int i) {
  const QString pasted = QGuiApplication::clipboard()->text().trimmed();
  auto is_octet = [](const QString& part) {
    if (part.isEmpty() || part.size() > 3) return false;
    for (QChar c : part) {
      // Compares with the ASCII digits, as QChar::isDigit() would also admit digits of other
      // scripts.
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return part.toInt() <= 255;
  };
  const QStringList parts = pasted.split(QLatin1Char('.'));
  if (parts.size() == 4 && std::all_of(parts.begin(), parts.end(), is_octet)) {
    // Going through a number drops leading zeros: "010" is shown as 10.
    for (int f = 0; f < 4; ++f) fields_[f]->setText(QString::number(parts[f].toInt()));
    fields_[3]->setFocus();
    fields_[3]->end(false);
    i = 3;
  } else if (parts.size() == 1 && is_octet(pasted)) {
    fields_[i]->setText(QString::number(pasted.toInt()));
  } else {
    MessageBeep(0);
    return;
  }
  holding_ = false;
  // setText() does not trigger the textEdited handler, so the change is reported by hand, once for
  // the whole paste.
  NotifyParent(this, IPN_FIELDCHANGED, i);
  NotifyCommand(this, EN_CHANGE);
}

void IpAddressWidget::SetAddress(DWORD address) {
  holding_ = false;
  // The highest byte goes into the first field: 0xC0A80001 gives 192, 168, 0 and 1.
  for (int i = 0; i < 4; ++i) fields_[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
}

// Returns how many fields are filled, so a caller can tell an empty control from 0.0.0.0. Empty
// fields count as 0 in the value: 10, blank, blank, 5 yields 0x0A000005 and returns 2. A null
// address asks for the count alone.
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
  holding_ = false;
  for (QLineEdit* f : fields_) f->clear();
}

void IpAddressWidget::SetText(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  bool quad = parts.size() == 4;
  for (const QString& part : parts) {
    bool digits = !part.isEmpty() && part.size() <= 3;
    for (QChar c : part) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    quad = quad && digits && part.toInt() <= 255;
  }
  for (int i = 0; i < 4; ++i) fields_[i]->setText(quad ? QString::number(parts[i].toInt()) : QString());
  holding_ = true;
  held_ = text;
}

QString IpAddressWidget::Text() const { return holding_ ? held_ : FieldsText(); }

// Empty when no field is filled; otherwise blank fields read as 0.
QString IpAddressWidget::FieldsText() const {
  DWORD a = 0;
  if (GetAddress(&a) == 0) return {};
  return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFF).arg((a >> 8) & 0xFF).arg(a & 0xFF);
}

// ---- time picker, icon ----

TimePickerWidget::TimePickerWidget(QWidget* parent) : QDateTimeEdit(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setCalendarPopup(false);
  setWrapping(true);
  TakeWheelOnlyWithFocus(this);
  // Fires for changes by code too, hence the flag.
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!quiet) NotifyParent(this, DTN_DATETIMECHANGE);
  });
}

namespace {

// digits is the longest entry a field takes; 0 marks a section that takes no typed number.
struct SectionRange {
  int digits, low, high;
};

SectionRange RangeOf(QDateTimeEdit::Section section) {
  switch (section) {
    case QDateTimeEdit::HourSection: return {2, 0, 23};
    case QDateTimeEdit::MinuteSection:
    case QDateTimeEdit::SecondSection: return {2, 0, 59};
    // 31 holds for any month here; WithSection() cuts the day to the month's real length.
    case QDateTimeEdit::DaySection: return {2, 1, 31};
    case QDateTimeEdit::MonthSection: return {2, 1, 12};
    case QDateTimeEdit::YearSection: return {4, 1752, 7999};
    default: return {0, 0, 0};
  }
}

// Replaces one section and keeps the others. A new month or year may shorten the month, so the day
// is cut to fit: 31 January with month 2 becomes 28 or 29 February, where an unchecked date would
// be invalid.
QDateTime WithSection(QDateTime dt, QDateTimeEdit::Section section, int value) {
  QDate d = dt.date();
  QTime t = dt.time();
  auto date = [&](int y, int m, int day) {
    d = QDate(y, m, std::min(day, QDate(y, m, 1).daysInMonth()));
  };
  switch (section) {
    case QDateTimeEdit::HourSection: t.setHMS(value, t.minute(), t.second(), t.msec()); break;
    case QDateTimeEdit::MinuteSection: t.setHMS(t.hour(), value, t.second(), t.msec()); break;
    case QDateTimeEdit::SecondSection: t.setHMS(t.hour(), t.minute(), value, t.msec()); break;
    case QDateTimeEdit::DaySection: date(d.year(), d.month(), value); break;
    case QDateTimeEdit::MonthSection: date(d.year(), value, d.day()); break;
    case QDateTimeEdit::YearSection: date(value, d.month(), d.day()); break;
    default: break;
  }
  return QDateTime(d, t);
}

}  // namespace

// Typing as in a desktop picker: digits fill the current field and move on
// once no further digit fits; a separator or Right moves on (not again right
// after such a move); Backspace takes the last typed digit; Tab leaves the
// control as it leaves any other.
void TimePickerWidget::keyPressEvent(QKeyEvent* e) {
  const bool after_auto_move = auto_advance_.JustMoved(*e);
  const int last = sectionCount() - 1;
  const int index = currentSectionIndex();
  const QString text = e->text();
  // Leaving a field forgets its half-typed number; clamping makes Left in the first field and
  // Right in the last stay put.
  auto go = [&](int to) {
    typed_.clear();
    setCurrentSectionIndex(std::clamp(to, 0, last));
  };
  if (isReadOnly() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QDateTimeEdit::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Home: return go(0);
    case Qt::Key_End: return go(last);
    case Qt::Key_Left: return go(index - 1);
    case Qt::Key_Right: return go(index + 1);
    default: break;
  }
  const SectionRange range = RangeOf(currentSection());
  if (range.digits > 0 && text.size() == 1 && text[0].isDigit()) {
    // For an hour, 2 leaves room for another digit as 20 fits. A following 5 makes 25, above 23,
    // so the entry restarts as 5; since 50 cannot fit, the field is full and the focus goes to the
    // next one.
    typed_ += text;
    int value = typed_.toInt();
    if (typed_.size() > 1 && value > range.high) {
      typed_ = text;  // starts the field again from this digit
      value = typed_.toInt();
    }
    // Full when all digits are there or one more could not fit: minute 7 is done at once, as 70
    // exceeds 59, while 5 waits.
    const bool full = typed_.size() >= range.digits || value * 10 > range.high;
    // A value still too low is kept in typed_ but not applied: typing 2024 as the year leaves the
    // date alone until the fourth digit.
    if (value >= range.low) setDateTime(WithSection(dateTime(), currentSection(), std::max(value, range.low)));
    if (full) {
      typed_.clear();
      if (index < last) {
        setCurrentSectionIndex(index + 1);
        auto_advance_.Moved();
      }
    }
    // setDateTime() rewrites the text, so the field is selected again to show where typing goes.
    setSelectedSection(currentSection());
    return;
  }
  if (text == QStringLiteral(":") || text == QStringLiteral(".") || text == QStringLiteral("/") ||
      text == QStringLiteral(" ")) {
    if (!after_auto_move) go(index + 1);
    setSelectedSection(currentSection());
    return;
  }
  if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
    if (!typed_.isEmpty()) typed_.chop(1);
    // With no typed digits left the field falls to its lowest value, so a day becomes 1 and an
    // hour 0. A shortened number below the range is raised to the same bound.
    const int value = typed_.isEmpty() ? range.low : typed_.toInt();
    if (range.digits > 0) setDateTime(WithSection(dateTime(), currentSection(), std::max(value, range.low)));
    setSelectedSection(currentSection());
    return;
  }
  QDateTimeEdit::keyPressEvent(e);
}

void TimePickerWidget::focusInEvent(QFocusEvent* e) {
  // Digits from an earlier visit must not be continued by the next one typed.
  typed_.clear();
  auto_advance_.Reset();
  QDateTimeEdit::focusInEvent(e);
}

// Calls QWidget's version directly, because the one in QDateTimeEdit would step through the
// sections first.
bool TimePickerWidget::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

IconWidget::IconWidget(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

// The id is remembered even if no icon loads, so SetIconSize() can try it again at the new size.
void IconWidget::SetIcon(int icon_id) {
  icon_ = icon_id;
  QIcon icon = LoadIcon(icon_id);
  if (icon.isNull()) {
    clear();
  } else {
    setPixmap(icon.pixmap(size_));
  }
}

void IconWidget::SetIconSize(int width, int height) {
  // Has to be set before SetIcon(), which renders the pixmap at size_.
  size_ = QSize(width, height);
  setMinimumSize(size_);
  setFixedSize(size_);
  SetIcon(icon_);
}

}  // namespace platform::detail
