/*
 * Finds a scroll bar by dialog and id through WithControl and works on it inside a callback.
 * Setters adjust what they are given: positions are clamped to the range, pages are raised to at
 * least 1.
 */
#include "platform/scroll_bar.h"

#include <algorithm>

#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

using detail::ScrollBarWidget;
using detail::WithControl;

void ScrollBarSetRange(HWND dialog, int id, int min, int max) {
  WithControl<ScrollBarWidget>(dialog, id, [&](ScrollBarWidget* s) { s->setRange(min, max); });
}

void ScrollBarGetRange(HWND dialog, int id, int* min, int* max) {
  // Both start at 0, so the outputs are defined even if the callback never runs.
  int lo = 0, hi = 0;
  WithControl<ScrollBarWidget>(dialog, id, [&](ScrollBarWidget* s) {
    lo = s->minimum();
    hi = s->maximum();
  });
  // Either pointer may be null when the caller wants only one bound.
  if (min) *min = lo;
  if (max) *max = hi;
}

int ScrollBarSetPos(HWND dialog, int id, int pos) {
  return WithControl<ScrollBarWidget>(dialog, id, 0, [&](ScrollBarWidget* s) {
    // Must be read before setValue: with range 0..10 and value 3, setting 50 returns 3 and leaves
    // the bar at 10.
    const int before = s->value();
    s->setValue(pos);
    return before;
  });
}

int ScrollBarGetPos(HWND dialog, int id) {
  return WithControl<ScrollBarWidget>(dialog, id, 0, [](ScrollBarWidget* s) { return s->value(); });
}

void ScrollBarSetPage(HWND dialog, int id, int page) {
  WithControl<ScrollBarWidget>(dialog, id, [&](ScrollBarWidget* s) { s->setPageStep(std::max(page, 1)); });
}

int ScrollBarGetPage(HWND dialog, int id) {
  return WithControl<ScrollBarWidget>(dialog, id, 0, [](ScrollBarWidget* s) { return s->pageStep(); });
}

}  // namespace platform
