/*
 * Reads typed numbers from a page and narrows each to its field only after TypedNumberIn has
 * accepted it within that field's range, so no cast here drops bits. TypedEconomy takes its four
 * edits in turn and stops at the first one that fails, with the earlier fields already written.
 */
#include "pages/server_numbers.h"

#include "pages/page_helpers.h"
#include "platform/controls.h"

namespace qv {

namespace {

constexpr long long kMaxPort = 0xFFFF;
constexpr long long kMaxBatch = 63;         // 6 bits
constexpr long long kMaxBatchMinutes = 15;  // 4 bits
constexpr long long kMinSwitch = 1;         // stored minus 1 in a byte
constexpr long long kMaxSwitch = 256;

bool Typed(HWND page, int id, long long min, long long max, long long& value) {
  return TypedNumberIn(platform::GetDlgItemText(page, id), min, max, value);
}

}  // namespace

bool TypedPort(HWND page, int id, uint16_t& port) {
  long long value = 0;
  if (!Typed(page, id, 0, kMaxPort, value)) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

bool TypedEconomy(HWND page, const EconomyEdits& edits, QVDRV_Flags_t& flags, int& refused) {
  long long value = 0;
  if (!Typed(page, edits.batch, 0, kMaxBatch, value)) {
    refused = edits.batch;
    return false;
  }
  flags.EconomyBatch = static_cast<uint8_t>(value);
  if (!Typed(page, edits.minutes, 0, kMaxBatchMinutes, value)) {
    refused = edits.minutes;
    return false;
  }
  flags.EconomyPeriod = static_cast<uint8_t>(value);
  if (!Typed(page, edits.switchCount, kMinSwitch, kMaxSwitch, value)) {
    refused = edits.switchCount;
    return false;
  }
  // 256 does not fit a byte, so one less is stored: 256 becomes 255 and 1 becomes 0. The lower
  // limit of 1 keeps a typed 0 from wrapping to 255.
  flags.AuxSwitchCount = static_cast<uint8_t>(value - 1);
  if (!Typed(page, edits.switchMinutes, kMinSwitch, kMaxSwitch, value)) {
    refused = edits.switchMinutes;
    return false;
  }
  flags.AuxSwitchPeriod = static_cast<uint8_t>(value - 1);
  return true;
}

}  // namespace qv
