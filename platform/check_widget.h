#pragma once
#include <QCheckBox>

namespace platform::detail {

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

}  // namespace platform::detail
