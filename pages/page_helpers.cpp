/*
 * Converts between stored settings and the text a page shows: speeds, typed numbers and empty
 * fields. Typed digits pass through one 64-bit reader, whose result the callers clamp to int or
 * test against a range. A speed edit is converted back only when its text differs from the loaded
 * one.
 */
#include "pages/page_helpers.h"

#include <climits>

#include "platform/combo.h"

namespace qv {

using namespace platform;

namespace {

// The C conversion's leading number, held at +-kWide once it passes that.
constexpr long long kWide = 1LL << 62;

long long TypedWideNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Testing before multiplying keeps the product within 64 bits; once held at kWide, the value
    // stays there for all further digits.
    value = value > kWide / 10 ? kWide : value * 10 + (text[i] - '0');
    if (value > kWide) value = kWide;
  }
  return negative ? -value : value;
}

}  // namespace

int StoredSpeedToKmh(int stored, double factor) { return static_cast<int>(stored * factor + 0.5); }

int KmhToStoredSpeed(int kmh, double factor) { return static_cast<int>(kmh / factor); }

LoadedSpeed SpeedForEdit(int stored, double factor) {
  return Loaded(stored, std::to_string(StoredSpeedToKmh(stored, factor)));
}

int SpeedFromEdit(const LoadedSpeed& loaded, std::string_view text, double factor) {
  return ShowsLoaded(loaded, text) ? loaded.stored : KmhToStoredSpeed(TypedNumber(text), factor);
}

bool TypedNumberIn(std::string_view text, long long min, long long max, long long& value) {
  const long long typed = TypedWideNumber(text);
  if (typed < min || typed > max) return false;
  value = typed;
  return true;
}

std::string PhoneOrPinText(const std::string& value) { return value.empty() ? kEmptyFieldText : value; }

void ClearComboSelection(HWND dialog, int id) { platform::ComboSetCurSel(dialog, id, -1); }

int TypedNumber(std::string_view text) {
  const long long value = TypedWideNumber(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool IsDigitsOnly(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace qv
