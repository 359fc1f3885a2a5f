/*
 * Decodes the GetStat answer into device.Stat. ParseGetStat peeks at the two head bytes, checks
 * that the declared body has arrived and then picks one of four layouts by device type, with the
 * firmware version deciding whether the last one ends in a value. All forms are read through one
 * forward cursor, so the order of the assignments is the wire layout and must not be rearranged.
 */
#include "engine/parse_stat.h"

#include "engine/byte_cursor.h"
#include "engine/fixed_text.h"
#include "engine/win1251_text.h"

namespace qv {
namespace {

constexpr uint32_t kSecondsPerUnit = 30;

// Moves bit 23 up to the sign bit and shifts back arithmetically: 0xFFFF9C becomes -100.
int32_t SignExtend24(uint32_t v) { return int32_t(v << 8) >> 8; }

void ReadValue(ByteCursor& cur, QVDRV_Stat_t& stat) {
  // Read in its own statement because C++ leaves the order of argument evaluation open, and the
  // status byte comes before the number.
  const uint8_t status = cur.U8();
  StatValueText(stat.ValueText, status, SignExtend24(cur.Be24()));
}

// Run time in seconds, traffic, then the six 16-bit counters of types 1..5, 7 and 8.
void ReadSecondsForm(ByteCursor& cur, QVDRV_Stat_t& stat) {
  // Whole units only: 3600 gives 120 and 3599 gives 119. The forms of types 0 and 6 store the wire
  // value undivided.
  stat.RunTime = cur.Be32() / kSecondsPerUnit;
  stat.GprsIn = cur.Be32();
  stat.GprsOut = cur.Be32();
  stat.SmsIn = cur.Be16();
  stat.SmsDecoded = cur.Be16();
  stat.SmsOut = cur.Be16();
  stat.PowerOns = cur.Be16();
  stat.SimChanges = cur.Be16();
  stat.AuthErrors = cur.Be16();
  // This form carries no reset count, so a value from an earlier answer must not remain.
  stat.Resets = 0;
}

}  // namespace

void StatValueText(char (&out)[32], uint8_t status, int32_t hundredths) {
  // Kept apart from the number, since a whole part of 0 would lose the minus: -50 gives "-0,50".
  const char* sign = hundredths < 0 ? "-" : "";
  // Negated in 64 bits because the lowest int32_t has no positive counterpart.
  const uint32_t magnitude = hundredths < 0 ? uint32_t(-int64_t(hundredths)) : uint32_t(hundredths);
  const unsigned whole = magnitude / 100;
  const unsigned cents = magnitude % 100;
  if (status == 0)
    FormatText(out, "%s%u,%02u", sign, whole, cents);
  else if (status == 1)
    FormatText(out, W1251<"%s%u,%02u (прошлые данные)">(), sign, whole, cents);
  else
    SetText(out, W1251<"ошибка декодирования">());
}

const uint8_t* ParseGetStat(const uint8_t* data, size_t length, QVDRV_Device_t& device, uint8_t devType) {
  ByteCursor cur(data, length);
  const uint8_t* head = cur.Peek(2);
  if (!head || !cur.Has(2 + size_t(head[1]))) return nullptr;
  QVDRV_Stat_t& stat = device.Stat;
  const uint32_t fw = device.HwInfo.FwVersion;

  // Types 6 and 7 are handled before the status test below, as their first byte is not a status.
  if (devType == 6) {
    if (!cur.Has(18)) return nullptr;
    cur.Skip(2);
    stat.RunTime = cur.Be32();
    stat.GprsIn = cur.Be32();
    stat.GprsOut = cur.Be32();
    stat.PowerOns = cur.Be16();
    stat.AuthErrors = cur.Be16();
    return cur.Result();
  }
  if (devType == 7) {
    if (!cur.Has(30)) return nullptr;
    cur.Skip(2);
    ReadSecondsForm(cur, stat);
    ReadValue(cur, stat);
    return cur.Result();
  }

  // A refusal still returns the position behind its body, so the caller can go on; Stat keeps its
  // old values.
  if (head[0] > 1) {
    device.RefusedMask |= kGetStatRefused;
    cur.Skip(2 + size_t(head[1]));
    return cur.Result();
  }
  if (devType == 0) {
    if (!cur.Has(28)) return nullptr;
    cur.Skip(2);
    stat.SmsIn = cur.Be16();
    stat.SmsDecoded = cur.Be16();
    stat.SmsOut = cur.Be16();
    stat.PowerOns = cur.Be16();
    stat.Resets = cur.Be16();
    stat.SimChanges = cur.Be16();
    stat.AuthErrors = cur.Be16();
    stat.RunTime = cur.Be32();
    stat.GprsIn = cur.Be32();
    stat.GprsOut = cur.Be32();
    return cur.Result();
  }
  // The value adds a status byte and three number bytes, 26 + 4 = 30. Without it ValueText stays
  // as it was.
  const bool withValue = devType == 5 || fw >= 103;
  if (!cur.Has(withValue ? 30 : 26)) return nullptr;
  cur.Skip(2);
  ReadSecondsForm(cur, stat);
  if (withValue) ReadValue(cur, stat);
  return cur.Result();
}

}  // namespace qv
