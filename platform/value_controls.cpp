/*
 * Each call goes through WithControl, which looks up the widget of the expected type for (dialog,
 * id) and runs the given lambda on it. Calls that return something also pass a fallback, such as
 * 0, false or an empty SYSTEMTIME, for when there is no such widget. The functions keep no state
 * here: positions, steps and times live in the widgets. The progress and picker calls add Win32
 * behaviour, such as returning the previous position, wrapping and refusing bad times.
 */
#include "platform/value_controls.h"

#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

using detail::IpAddressWidget;
using detail::ProgressWidget;
using detail::Quiet;
using detail::SliderWidget;
using detail::TimePickerWidget;
using detail::WithControl;

void SliderSetRange(HWND dialog, int id, int min, int max) {
  WithControl<SliderWidget>(dialog, id, [&](SliderWidget* s) { s->setRange(min, max); });
}

void SliderSetPos(HWND dialog, int id, int pos) {
  WithControl<SliderWidget>(dialog, id, [&](SliderWidget* s) { s->setValue(pos); });
}

int SliderGetPos(HWND dialog, int id) {
  return WithControl<SliderWidget>(dialog, id, 0, [](SliderWidget* s) { return s->value(); });
}

void ProgressSetRange(HWND dialog, int id, int min, int max) {
  WithControl<ProgressWidget>(dialog, id, [&](ProgressWidget* p) { p->setRange(min, max); });
}

int ProgressSetPos(HWND dialog, int id, int pos) {
  return WithControl<ProgressWidget>(dialog, id, 0, [&](ProgressWidget* p) {
    // A Qt progress bar that was never set, or was reset, holds a value below its minimum, so the
    // maximum of the two reports the lower bound instead.
    int before = std::max(p->value(), p->minimum());
    // Clamping moves the bar to the nearest bound for an outlying position, where Qt's own
    // setValue would ignore it.
    p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
    return before;
  });
}

int ProgressGetPos(HWND dialog, int id) {
  return WithControl<ProgressWidget>(dialog, id, 0,
                                     [](ProgressWidget* p) { return std::max(p->value(), p->minimum()); });
}

void ProgressGetRange(HWND dialog, int id, int* min, int* max) {
  int lo = 0, hi = 0;
  WithControl<ProgressWidget>(dialog, id, [&](ProgressWidget* p) {
    lo = p->minimum();
    hi = p->maximum();
  });
  // Either pointer may be null when the caller wants only one bound.
  if (min) *min = lo;
  if (max) *max = hi;
}

void ProgressSetStep(HWND dialog, int id, int step) {
  WithControl<ProgressWidget>(dialog, id, [&](ProgressWidget* p) { p->step = step; });
}

int ProgressStepIt(HWND dialog, int id) {
  return WithControl<ProgressWidget>(dialog, id, 0, [](ProgressWidget* p) {
    const int lo = p->minimum(), hi = p->maximum();
    const int before = std::max(p->value(), lo);
    int next = before + p->step;
    // The overshoot carries over: with 0 to 100, position 95 and step 10, 105 becomes 5. Landing
    // exactly on the upper bound stays there, and the hi > lo test keeps an empty range from
    // dividing by zero.
    if (next > hi && hi > lo) next = lo + (next - lo) % (hi - lo);
    p->setValue(std::clamp(next, lo, hi));
    return before;
  });
}

void IpSetAddress(HWND dialog, int id, DWORD address) {
  WithControl<IpAddressWidget>(dialog, id, [&](IpAddressWidget* w) { w->SetAddress(address); });
}

int IpGetAddress(HWND dialog, int id, DWORD* address) {
  return WithControl<IpAddressWidget>(dialog, id, 0, [&](IpAddressWidget* w) { return w->GetAddress(address); });
}

void IpClearAddress(HWND dialog, int id) {
  WithControl<IpAddressWidget>(dialog, id, [](IpAddressWidget* w) { w->Clear(); });
}

bool DateTimeSetTime(HWND dialog, int id, const SYSTEMTIME& t) {
  const QDate date(t.wYear ? t.wYear : 2000, t.wMonth ? t.wMonth : 1, t.wDay ? t.wDay : 1);
  // Checked before the lookup, so 31 February or 24:00:00 gives false whether or not the control
  // exists. wDayOfWeek is ignored.
  if (!date.isValid() || !QTime::isValid(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds)) return false;
  return WithControl<TimePickerWidget>(dialog, id, false, [&](TimePickerWidget* w) {
    Quiet q(w->quiet);
    const QDateTime value(date, QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds));
    // Testing the picker's own limits first means an outlying time is refused, not moved to the
    // nearest limit.
    if (value < w->minimumDateTime() || value > w->maximumDateTime()) return false;
    w->setDateTime(value);
    return true;
  });
}

SYSTEMTIME DateTimeGetTime(HWND dialog, int id) {
  return WithControl<TimePickerWidget>(dialog, id, SYSTEMTIME{}, [](TimePickerWidget* w) {
    const QDateTime dt = w->dateTime();
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(dt.date().year());
    t.wMonth = static_cast<WORD>(dt.date().month());
    t.wDay = static_cast<WORD>(dt.date().day());
    // Qt counts Monday as 1 to Sunday as 7, while SYSTEMTIME has Sunday as 0; the remainder turns
    // 7 into 0 and leaves the others.
    t.wDayOfWeek = static_cast<WORD>(dt.date().dayOfWeek() % 7);
    t.wHour = static_cast<WORD>(dt.time().hour());
    t.wMinute = static_cast<WORD>(dt.time().minute());
    t.wSecond = static_cast<WORD>(dt.time().second());
    t.wMilliseconds = static_cast<WORD>(dt.time().msec());
    return t;
  });
}

void DateTimeSetFormat(HWND dialog, int id, std::string_view format) {
  WithControl<TimePickerWidget>(dialog, id, [&](TimePickerWidget* w) {
    const QString wanted = detail::ToQString(format);
    if (w->displayFormat() == wanted) return;  // a load sets the same one again and again
    Quiet q(w->quiet);
    // Taken before the format changes and put back afterwards, so fields the new format leaves out
    // keep their values.
    const QDateTime held = w->dateTime();
    w->setDisplayFormat(wanted);
    w->setDateTime(held);
  });
}

}  // namespace platform
