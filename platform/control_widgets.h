// Internal: the Qt widgets behind the template controls. Each reports user
// actions to its dialog as WM_COMMAND or WM_NOTIFY, by the rules the dialogs
// rely on (an edit on every text change, also from code; combos, buttons,
// tabs, pickers and IP fields only on user actions; sliders on release).
#pragma once
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/auto_advance.h"
#include "platform/dialog_template.h"
#include "platform/drawing.h"
#include "platform/win_types.h"

class QPainter;

namespace platform::detail {

// Sends WM_COMMAND (id, code) from a control to its dialog.
void NotifyCommand(QWidget* control, int code);
// Sends WM_NOTIFY with a header (and list or tree details) to the control's dialog.
void NotifyParent(QWidget* control, int code, int item = -1, int sub_item = 0, HTREEITEM tree_item = 0);

// Sends WM_NOTIFY with hdr (its window and id filled in) to the control's
// dialog; the dialog's answer, 0 when the control has no dialog.
LRESULT SendNotify(QWidget* control, NMHDR& hdr);

// The virtual-key code of a Qt key (0 for keys without one).
UINT VirtualKeyOf(int qt_key);

// Blocks a widget's notifications while code changes it.
class Quiet {
 public:
  explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
  ~Quiet() { --counter_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& counter_;
};

// A wrapping static of a fixed width asks for the height of its text at that
// width (a layout gives it the height of its plain size hint otherwise).
// A group that had a title keeps its title row when code clears the title,
// so that it stays in line with the groups beside it.
void SetGroupTitle(QGroupBox* group, const QString& title);
QString GroupTitle(const QGroupBox* group);

class StaticWidget : public QLabel {
 public:
  explicit StaticWidget(QWidget* parent);
  // A value field's width in pixels (style::FixedWidth): its texts do not
  // change the width it asks for. 0: the width of its text.
  int fixed_room = 0;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // A layout asks at the width of its cell, which may be wider than a fixed width.
  int heightForWidth(int width) const override;

 private:
  bool FixedWidth() const { return minimumWidth() > 0 && minimumWidth() == maximumWidth(); }
  QSize WrappedAtFixedWidth(QSize hint) const;
  QSize WithFixedRoom(QSize hint) const;
};

// A one-line static that asks for the room of its whole text and, squeezed
// below it, shows the text elided in the middle. Its tooltip is the full text.
class ElidedStaticWidget : public StaticWidget {
 public:
  explicit ElidedStaticWidget(QWidget* parent);
  // The text as it is shown at the current width.
  QString ShownText() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

// A static that is a drawing surface for its dialog's code: the stored
// drawing first, then the paint handler.
class CanvasWidget : public QFrame {
 public:
  explicit CanvasWidget(QWidget* parent) : QFrame(parent) {}
  std::function<void(QPainter&, const QRect&)> paint;
  std::vector<DrawShape> drawing;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(QWidget* parent);
  void SetTextFromCode(const QString& text);  // always one EN_CHANGE, as WM_SETTEXT
  void SetTypingRules(int limit, QString allowed);
  void SetLimit(int limit) { SetTypingRules(limit, allowed_); }
  // What typing does without a hook: the template's typing rules, then the edit.
  void DefaultKeyPress(QKeyEvent* e);
  // Character hook of a subclassing control: true when it took the key.
  std::function<bool(QKeyEvent*)> char_hook;
  std::function<void(QFocusEvent*)> focus_out_hook;
  int quiet = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool has_rules_ = false;
  int limit_ = 0;
  QString allowed_;
};

class MultiEditWidget : public QPlainTextEdit {
 public:
  explicit MultiEditWidget(QWidget* parent);
  void SetTextFromCode(const QString& text);
  int limit = 0;
  int quiet = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class ComboItems;

class ComboWidget : public QComboBox {
 public:
  explicit ComboWidget(QWidget* parent);
  ComboItems* Items() const { return items_; }
  // Adds or inserts an item without changing the selection (none stays none).
  int InsertItemKeepSelection(int index, const QString& text);
  // Appends items, or replaces all of them, and leaves no selection.
  void AppendItems(const QStringList& texts);
  void ReplaceItems(const QStringList& texts);
  int quiet = 0;

  // The width of the widest item, as Qt's AdjustToContents gives it. Qt
  // makes a combo's popup list for that policy at once, which for the many
  // combos of hidden pages is most of the start; so the policy comes with
  // the first showing, and until then the hint is worked out here.
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void ItemsChanged();

  ComboItems* items_;
  mutable QSize hint_;  // while not shown yet; invalid: to be worked out
};

// A check box as Win32 has them: an auto box toggles itself on a click
// (two-state: checked or not; three-state: unchecked, checked, indeterminate,
// unchecked); a manual box only reports the click and keeps its state until
// code sets it. Every click reports BN_CLICKED.
class CheckWidget : public QCheckBox {
 public:
  explicit CheckWidget(QWidget* parent);
  bool manual = false;
  bool three_state = false;

 protected:
  void nextCheckState() override;
};

// Makes a static, icon or drawing surface report its clicks to the dialog:
// STN_CLICKED on every press of the left button, STN_DBLCLK when a press makes
// a double click; a disabled one reports nothing.
class ClickNotifier : public QObject {
 public:
  explicit ClickNotifier(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

class RadioWidget : public QRadioButton {
 public:
  explicit RadioWidget(QWidget* parent);
  std::shared_ptr<std::vector<RadioWidget*>> group;

 protected:
  void nextCheckState() override { setChecked(true); }
};

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(QWidget* parent);
};

class SliderWidget : public QSlider {
 public:
  SliderWidget(Qt::Orientation o, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
};

// A scroll bar as Win32 has it: the user's actions are only reported to the
// dialog (WM_HSCROLL / WM_VSCROLL); the position moves when code sets it.
class ScrollBarWidget : public QScrollBar {
 public:
  ScrollBarWidget(Qt::Orientation o, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Report(int code, int pos);
};

class ProgressWidget : public QProgressBar {
 public:
  explicit ProgressWidget(QWidget* parent);
  int step = 10;
};

// A report-view list. It reports NM_CLICK and NM_RCLICK (row and column under
// the cursor, -1 for none), NM_DBLCLK, LVN_COLUMNCLICK, LVN_KEYDOWN before it
// acts on a key, LVN_ITEMCHANGED for every row whose selection changes (by the
// user or by code; deselected rows first) and asks its dialog for the info tip
// of the row under the cursor (LVN_GETINFOTIP).
class ListModel;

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

class TreeWidget : public QTreeWidget {
 public:
  explicit TreeWidget(QWidget* parent);
  HTREEITEM HandleOf(QTreeWidgetItem* item) const;
  QTreeWidgetItem* ItemOf(HTREEITEM h) const;
  HTREEITEM Add(QTreeWidgetItem* item);
  void Forget(QTreeWidgetItem* item);
  void ForgetAll();

 private:
  std::map<HTREEITEM, QTreeWidgetItem*> items_;
  HTREEITEM next_ = 1;
};

// The area under a tab strip: child dialogs put there fill it.
class PageArea : public QWidget {
 public:
  explicit PageArea(QWidget* parent) : QWidget(parent) {}
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void childEvent(QChildEvent* e) override;
  bool event(QEvent* e) override;
};

class TabWidget : public QWidget {
 public:
  explicit TabWidget(QWidget* parent);
  QTabBar* bar() const { return bar_; }
  PageArea* area() const { return area_; }
  std::vector<LPARAM> data;  // item parameter per tab
  int quiet = 0;

 private:
  QTabBar* bar_;
  PageArea* area_;
};

// Four fields of an IPv4 address. A text set by code is held and given back
// unchanged until the user edits a field: a dotted quad (four numbers 0..255)
// shows in the fields, any other text (empty, a host name, 300.1.1.1) leaves
// the fields blank. The user's edits report IPN_FIELDCHANGED and EN_CHANGE.
class IpAddressWidget : public QFrame {
 public:
  explicit IpAddressWidget(QWidget* parent);
  void SetAddress(DWORD address);
  int GetAddress(DWORD* address) const;  // the number of non-blank fields
  void Clear();
  void SetText(const QString& text);
  QString Text() const;
  QLineEdit* field(int i) const { return fields_[i]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QString FieldsText() const;
  void MoveTo(int field);
  void Paste(int field);

  QLineEdit* fields_[4];
  AutoAdvance auto_advance_;  // the focus comes on by itself after a full field
  bool holding_ = false;  // held_ stands for the control until the user edits it
  QString held_;
};

// A date-time picker; its fields wrap on their own when stepped (59 minutes
// step up to 00 and leave the hour), as Win32 pickers do.
class TimePickerWidget : public QDateTimeEdit {
 public:
  explicit TimePickerWidget(QWidget* parent);
  int quiet = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QString typed_;              // digits typed into the current field so far
  AutoAdvance auto_advance_;  // the field changes by itself after a full one
};

class IconWidget : public QLabel {
 public:
  explicit IconWidget(QWidget* parent);
  void SetIcon(int icon_id);
  // The widget and its image become width x height pixels.
  void SetIconSize(int width, int height);

 private:
  int icon_ = 0;
  QSize size_{32, 32};
};

// Dialog units of a font: a quarter of its average character width, an
// eighth of its height.
struct DialogUnits {
  explicit DialogUnits(const QWidget* w);
  int X(int du) const { return du * char_width / 4; }
  int Y(int du) const { return du * char_height / 8; }
  int char_width;
  int char_height;
};

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& s);

}  // namespace platform::detail
