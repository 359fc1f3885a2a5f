// Conventions shared by the settings pages.
#pragma once
#include <string>
#include <string_view>

#include "pages/page_types.h"

namespace qv {

// Speeds are stored in knots and shown in km/h.
inline constexpr double kKnotKmh = 1.852;
inline constexpr double kOldestModelKnotKmh = 1.853;  // the oldest model's pages

int StoredSpeedToKmh(int stored, double factor = kKnotKmh);
int KmhToStoredSpeed(int kmh, double factor = kKnotKmh);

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
