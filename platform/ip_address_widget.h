#pragma once
#include <QFrame>
#include <QLineEdit>
#include <QString>

#include "platform/auto_advance.h"
#include "platform/win_types.h"

namespace platform::detail {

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
  bool holding_ = false;      // held_ stands for the control until the user edits it
  QString held_;
};

}  // namespace platform::detail
