// Controls that cannot show every stored code. A combo whose stored code has
// no item: the load leaves it without a selection (Select does), and the save
// keeps the stored code until the user chooses an item.
#pragma once
#include <initializer_list>

#include "pages/page_controls.h"
#include "platform/value_controls.h"

namespace qv {

// The chosen item's index, or stored while the combo has no selection.
inline int KeptCode(HWND page, int id, int stored) {
  const int chosen = Selection(page, id);
  return chosen >= 0 ? chosen : stored;
}

// A slider of the range min..max: its position, or stored while it stands
// where a load of stored put it (a level beyond the range stays as it is).
inline int KeptPosition(HWND page, int id, int stored, int min, int max) {
  const int pos = platform::SliderGetPos(page, id);
  const int shown = stored < min ? min : stored > max ? max : stored;
  return pos == shown ? stored : pos;
}

// A one-bit setting kept in a byte: the stored byte while it already says on.
inline uint8_t KeptFlag(uint8_t stored, bool on) { return (stored != 0) == on ? stored : static_cast<uint8_t>(on); }

// Widths of the voice settings in the settings words.
inline constexpr unsigned kLevelBits = 3, kEchoModeBits = 2, kRingBits = 3, kMelodyBits = 4;

// A value a save is about to store, the control it comes from and the bits
// its field has on the controller's wire.
struct CarriedValue {
  int control;
  unsigned value;
  unsigned bits;
};
// The control of the first value wider than its bits, else 0: a kept value
// that a profile file brought is refused there, not cut by the write.
inline int FirstUncarried(std::initializer_list<CarriedValue> values) {
  for (const CarriedValue& v : values)
    if (v.value >> v.bits != 0) return v.control;
  return 0;
}

}  // namespace qv
