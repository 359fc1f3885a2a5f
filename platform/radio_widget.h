/*
 * A radio button made exclusive through a shared group list; clicking it when checked leaves it
 * checked.
 */
#pragma once
#include <QRadioButton>
#include <memory>
#include <vector>

namespace platform::detail {

class RadioWidget : public QRadioButton {
 public:
  explicit RadioWidget(QWidget* parent);
  std::shared_ptr<std::vector<RadioWidget*>> group;

 protected:
  void nextCheckState() override { setChecked(true); }
};

}  // namespace platform::detail
