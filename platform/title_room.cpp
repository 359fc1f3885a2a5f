#include "platform/title_room.h"

#include <QApplication>
#include <QFontMetrics>

namespace platform::detail {

namespace {

// The icon, three buttons (minimise, maximise, close) and the room around
// them, as the usual desktop themes draw a title bar.
constexpr int kTitleBarChrome = 24 + 3 * 30 + 16;

}  // namespace

int TitleBarWidth(const QString& title) {
  if (title.isEmpty()) return 0;
  QFont bold = QApplication::font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarChrome;
}

}  // namespace platform::detail
