// CTraceData: one fuel-tank calibration table, the litres for every raw
// reading 0..1023 of one sensor channel of one controller. Slots the user
// entered are set; every other slot is computed from them.
#pragma once
#include <cstdint>
#include <vector>

namespace qv {

class CTraceData {
 public:
  static constexpr int kSlots = 1024;

  // All slots unset with value 0.
  CTraceData(int32_t objectId, int32_t channel);

  // A slot outside 0..1023 or litres that are not finite: false, no change.
  bool SetValue(int slot, double litres);
  // A slot outside 0..1023: false.
  bool ClearValue(int slot);
  // Every unset slot k gets the value k.
  void FillIdentity();
  // Recomputes every unset slot from its neighbours; fewer than two set
  // slots give the identity around them.
  void Interpolate();
  void FreeArrays();

  int SetCount() const;

  int32_t objectId;
  // 0..2 analogue inputs AN1..AN3, 3..5 level sensors LLS №1..№3.
  int32_t channel;
  std::vector<double> litres;
  std::vector<int32_t> isSet;
};

}  // namespace qv
