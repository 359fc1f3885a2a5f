// Sliders, progress bars, IP address fields and time pickers by (dialog, id),
// from any thread. Code never makes them report; a slider reports
// NM_RELEASEDCAPTURE when the user lets it go, an IP address control
// IPN_FIELDCHANGED and a picker DTN_DATETIMECHANGE on the user's edits.
#pragma once
#include <string_view>

#include "platform/win_types.h"

namespace platform {

void SliderSetRange(HWND dialog, int id, int min, int max);
void SliderSetPos(HWND dialog, int id, int pos);
int SliderGetPos(HWND dialog, int id);

void ProgressSetRange(HWND dialog, int id, int min, int max);
int ProgressSetPos(HWND dialog, int id, int pos);  // the previous position
int ProgressGetPos(HWND dialog, int id);
// The bar's range; both 0 when there is no such bar.
void ProgressGetRange(HWND dialog, int id, int* min, int* max);
void ProgressSetStep(HWND dialog, int id, int step);
// Advances by the step; past the upper bound it starts over from the lower one.
int ProgressStepIt(HWND dialog, int id);

// address: first field in the high byte, as MAKEIPADDRESS.
constexpr DWORD MAKEIPADDRESS(unsigned b1, unsigned b2, unsigned b3, unsigned b4) {
  return ((b1 & 0xFF) << 24) | ((b2 & 0xFF) << 16) | ((b3 & 0xFF) << 8) | (b4 & 0xFF);
}
void IpSetAddress(HWND dialog, int id, DWORD address);
int IpGetAddress(HWND dialog, int id, DWORD* address);  // the number of non-blank fields
void IpClearAddress(HWND dialog, int id);

// A picker always holds a whole date and time, whatever its format shows
// ("mm:ss" keeps the hour). A year, month or day of 0 stands for 2000-01-01.
// A time it cannot hold (hour above 23, minute or second above 59,
// milliseconds above 999, such as 24:00:00) is refused: false, and the
// picker keeps the time it showed, as Win32 pickers do.
bool DateTimeSetTime(HWND dialog, int id, const SYSTEMTIME& time);
SYSTEMTIME DateTimeGetTime(HWND dialog, int id);
// Never reports and never changes the time held: "HH:mm", "mm:ss", "HH:mm:ss", "dd.MM.yyyy", ...
void DateTimeSetFormat(HWND dialog, int id, std::string_view format);

}  // namespace platform
