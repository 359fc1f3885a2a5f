/*
 * Remembers one automatic move between fields until the next key that types something has been
 * checked.
 */
#include "platform/auto_advance.h"

#include <QKeyEvent>
#include <utility>

namespace platform::detail {
namespace {

bool TypesNothing(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return key.key() == Qt::Key_unknown && key.text().isEmpty();
  }
}

}  // namespace

bool AutoAdvance::JustMoved(const QKeyEvent& key) {
  if (TypesNothing(key)) return moved_;
  // Reads and clears the flag together: after Moved(), Shift and then '.' both give true, a second
  // '.' gives false.
  return std::exchange(moved_, false);
}

}  // namespace platform::detail
