// Conventions shared by the settings pages.
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "pages/page_types.h"

namespace qv {

// Speeds are stored in knots and shown in km/h.
inline constexpr double kKnotKmh = 1.852;
inline constexpr double kOldestModelKnotKmh = 1.853;  // the oldest model's pages

int StoredSpeedToKmh(int stored, double factor = kKnotKmh);
int KmhToStoredSpeed(int kmh, double factor = kKnotKmh);

// What a load showed in an edit and the stored value it showed: a save while
// the edit still holds that text gives the stored value back, so a
// conversion that rounds never changes a value the user left alone.
template <class T>
struct LoadedValue {
  T stored{};
  std::string text;
  bool loaded = false;
};

template <class T>
LoadedValue<T> Loaded(T stored, std::string text) {
  return {stored, std::move(text), true};
}

// True while text is what the load showed.
template <class T>
bool ShowsLoaded(const LoadedValue<T>& loaded, std::string_view text) {
  return loaded.loaded && text == loaded.text;
}

// A speed edit: the km/h text of a stored speed, and the stored speed of an
// edit's text (the loaded value while the text is as loaded, else the typed
// km/h converted).
using LoadedSpeed = LoadedValue<int>;
LoadedSpeed SpeedForEdit(int stored, double factor = kKnotKmh);
int SpeedFromEdit(const LoadedSpeed& loaded, std::string_view text, double factor = kKnotKmh);

// TypedNumber for a field of the range min..max: false, value unchanged,
// when the typed number lies outside it (overflowing digits included).
bool TypedNumberIn(std::string_view text, long long min, long long max, long long& value);

// An empty phone number or PIN is shown as "---".
inline constexpr const char* kEmptyFieldText = "---";
std::string PhoneOrPinText(const std::string& value);

// Warning statics are painted in this colour on a transparent background.
inline constexpr COLORREF kWarningColor = platform::RGB(220, 0, 0);

// Leaves a combo box without a selection.
void ClearComboSelection(HWND dialog, int id);

// The C conversion of a typed number: the value of its leading digits (after
// blanks and one sign), 0 when there are none; clamped to the int range.
int TypedNumber(std::string_view text);

// True when text holds only the digits 0 to 9, the empty text included: the
// test before a PIN or a phone number goes to its converter.
bool IsDigitsOnly(std::string_view text);

}  // namespace qv
