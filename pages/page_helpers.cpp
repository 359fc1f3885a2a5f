#include "pages/page_helpers.h"

#include <climits>

#include "platform/combo.h"

namespace qv {

using namespace platform;

int StoredSpeedToKmh(int stored, double factor) { return static_cast<int>(stored * factor + 0.5); }

int KmhToStoredSpeed(int kmh, double factor) { return static_cast<int>(kmh / factor); }

std::string PhoneOrPinText(const std::string& value) { return value.empty() ? kEmptyFieldText : value; }

void ClearComboSelection(HWND dialog, int id) { platform::ComboSetCurSel(dialog, id, -1); }

int TypedNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

bool IsDigitsOnly(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace qv
