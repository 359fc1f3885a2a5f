#pragma once
#include <QDateTimeEdit>
#include <QString>

#include "platform/auto_advance.h"

namespace platform::detail {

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
  QString typed_;             // digits typed into the current field so far
  AutoAdvance auto_advance_;  // the field changes by itself after a full one
};

}  // namespace platform::detail
