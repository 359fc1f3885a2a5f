/*
 * Builds a progress bar that shows no percentage text.
 */
#include "platform/progress_widget.h"

namespace platform::detail {

ProgressWidget::ProgressWidget(QWidget* parent) : QProgressBar(parent) { setTextVisible(false); }

}  // namespace platform::detail
