/*
 * Moves the recording limits between a page's edits and the profile in three steps.
 * ShowRecordingNumbers fills the edits and returns the speed text it showed, ReadRecordingNumbers
 * checks the typed text into plain numbers, and StoreRecordingNumbers narrows those into the
 * profile. The caller keeps the first result for the second and stores only after a read that
 * returned 0. AddRecordingNumberFields pairs the same edits with their profile bytes.
 */
#include "pages/recording_numbers.h"

#include <string>

#include "pages/page_controls.h"
#include "platform/controls.h"
#include "resources/recording_pages.h"

namespace qv {

using namespace resources::recording_page;

namespace {
constexpr long long kByteMax = 0xFF;
constexpr long long kWordMax = 0xFFFF;
constexpr uint8_t kZeroSpeedMarker = 2;
}  // namespace

RecordingLoaded ShowRecordingNumbers(HWND page, const QVDRV_Profile_t& profile, int courseScale, double speedFactor) {
  const RecordingLoaded loaded{SpeedForEdit(profile.SpeedDelta, speedFactor)};
  for (int n = 0; n < 3; ++n) platform::SetDlgItemText(page, kAnEdit[n], std::to_string(profile.AnDelta[n]));
  platform::SetDlgItemText(page, kSpeedEdit, loaded.speed.text);
  platform::SetDlgItemText(page, kCourseEdit, std::to_string(profile.CourseDelta * courseScale));
  platform::SetDlgItemText(page, kCounterEdit, std::to_string(profile.CounterDelta));
  platform::SetDlgItemText(page, kDistanceEdit, std::to_string(profile.RecDistance));
  platform::SetDlgItemText(page, kPeriodEdit, std::to_string(profile.RecPeriod));
  SetChecked(page, kMinIntervalBox, profile.MinInterval != 0);
  platform::SetDlgItemText(page, kMinIntervalEdit, std::to_string(profile.MinInterval));
  return loaded;
}

// Stops at the first edit that fails, so on a nonzero return numbers may be partly filled and must
// not be stored.
int ReadRecordingNumbers(HWND page, int courseScale, double speedFactor, const RecordingLoaded& loaded,
                         RecordingNumbers& numbers) {
  const auto text = [&](int id) { return platform::GetDlgItemText(page, id); };
  for (int n = 0; n < 3; ++n)
    if (!TypedNumberIn(text(kAnEdit[n]), 0, kByteMax, numbers.an[n])) return kAnEdit[n];
  // The limit covers every value whose quotient fits the byte: with courseScale 2 it is 256 * 2 -
  // 1 = 511, and 511 / 2 stores 255.
  if (!TypedNumberIn(text(kCourseEdit), 0, (kByteMax + 1) * courseScale - 1, numbers.course)) return kCourseEdit;
  if (!TypedNumberIn(text(kCounterEdit), 0, kWordMax, numbers.counter)) return kCounterEdit;
  if (!TypedNumberIn(text(kDistanceEdit), 0, kWordMax, numbers.distance)) return kDistanceEdit;
  if (!TypedNumberIn(text(kPeriodEdit), 0, kWordMax, numbers.period)) return kPeriodEdit;
  // With the box unchecked the edit's text is not looked at and 0 is stored, which the next load
  // shows as an unchecked box.
  numbers.minInterval = 0;
  // The controller takes one byte: a wider value, typed or loaded from a
  // file, is refused.
  if (IsChecked(page, kMinIntervalBox) && !TypedNumberIn(text(kMinIntervalEdit), 0, kByteMax, numbers.minInterval))
    return kMinIntervalEdit;
  // A typed speed whose stored value does not fit the byte is refused.
  numbers.speed = SpeedFromEdit(loaded.speed, text(kSpeedEdit), speedFactor);
  if (numbers.speed < 0 || numbers.speed > kByteMax) return kSpeedEdit;
  return 0;
}

// The casts lose nothing only because ReadRecordingNumbers has checked the ranges.
void StoreRecordingNumbers(const RecordingNumbers& numbers, int courseScale, QVDRV_Profile_t& profile) {
  for (int n = 0; n < 3; ++n) profile.AnDelta[n] = static_cast<uint8_t>(numbers.an[n]);
  profile.ZeroSpeed = kZeroSpeedMarker;
  profile.SpeedDelta = static_cast<uint8_t>(numbers.speed);
  // Whole division rounds down: with courseScale 2 a typed 7 stores 3, and the next load shows 6.
  profile.CourseDelta = static_cast<uint8_t>(numbers.course / courseScale);
  profile.CounterDelta = static_cast<uint16_t>(numbers.counter);
  profile.RecDistance = static_cast<uint16_t>(numbers.distance);
  profile.RecPeriod = static_cast<uint16_t>(numbers.period);
  profile.MinInterval = static_cast<uint16_t>(numbers.minInterval);
}

void AddRecordingNumberFields(CarriedControls& c) {
  // Each AN delta is one byte of the array, so AN2 owns the byte at offset + 1.
  for (int n = 0; n < 3; ++n) AddControls(c, {kAnEdit[n]}, ProfileBytes(offsetof(QVDRV_Profile_t, AnDelta) + n, 1));
  AddControls(c, {kSpeedEdit}, QV_PROFILE_FIELD(SpeedDelta));
  AddControls(c, {kCourseEdit}, QV_PROFILE_FIELD(CourseDelta));
  AddControls(c, {kCounterEdit}, QV_PROFILE_FIELD(CounterDelta));
  AddControls(c, {kDistanceEdit}, QV_PROFILE_FIELD(RecDistance));
  AddControls(c, {kPeriodEdit}, QV_PROFILE_FIELD(RecPeriod));
  AddControls(c, {kMinIntervalBox, kMinIntervalEdit}, QV_PROFILE_FIELD(MinInterval));
}

}  // namespace qv
