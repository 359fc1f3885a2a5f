/*
 * A progress bar that carries a step value, 10 until changed.
 */
#pragma once
#include <QProgressBar>

namespace platform::detail {

class ProgressWidget : public QProgressBar {
 public:
  explicit ProgressWidget(QWidget* parent);
  int step = 10;
};

}  // namespace platform::detail
