#pragma once
#include <QLineEdit>
#include <QString>
#include <functional>

namespace platform::detail {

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

}  // namespace platform::detail
