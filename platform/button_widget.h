/*
 * A QPushButton whose constructor sets up all the added behaviour.
 */
#pragma once
#include <QPushButton>

namespace platform::detail {

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(QWidget* parent);
};

}  // namespace platform::detail
