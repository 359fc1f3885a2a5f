/*
 * Turns a few entered points into a value for each slot. litres and isSet run in parallel: the
 * setters mark slots, and the computing methods write only unmarked ones, so a table can be
 * recomputed after an edit. FreeArrays empties both, after which the setters return false.
 */
#include "tools/calibration_table.h"

#include <cmath>

namespace qv {

namespace {

// A negative slot becomes a huge unsigned number, so one comparison rejects both ends.
bool InTable(int slot) { return unsigned(slot) < unsigned(CTraceData::kSlots); }

}  // namespace

CTraceData::CTraceData(int32_t objectId, int32_t channel)
    : objectId(objectId), channel(channel), litres(kSlots, 0.0), isSet(kSlots, 0) {}

bool CTraceData::SetValue(int slot, double value) {
  if (!InTable(slot) || !std::isfinite(value) || litres.empty()) return false;
  litres[slot] = value;
  isSet[slot] = 1;
  return true;
}

bool CTraceData::ClearValue(int slot) {
  if (!InTable(slot) || litres.empty()) return false;
  litres[slot] = 0;
  isSet[slot] = 0;
  return true;
}

void CTraceData::FillIdentity() {
  for (int k = 0; k < int(litres.size()); ++k)
    if (!isSet[k]) litres[k] = k;
}

int CTraceData::SetCount() const {
  int count = 0;
  for (int32_t set : isSet) count += set ? 1 : 0;
  return count;
}

// Each value is taken from its neighbour, segment by segment, so the
// results match the tables made by earlier versions digit for digit.
void CTraceData::Interpolate() {
  if (SetCount() < 2) {
    FillIdentity();
    return;
  }
  const int n = int(litres.size());
  int previous = -1;
  bool firstSegment = true;
  double slope = 0;
  for (int i = 0; i < n; ++i) {
    if (!isSet[i]) continue;
    if (previous >= 0) {
      slope = (litres[i] - litres[previous]) / (i - previous);
      // Slots 10 = 5 and 20 = 25 give slope 2: slot 9 gets 3, slot 11 gets 7.
      if (firstSegment)
        for (int k = previous - 1; k >= 0; --k) litres[k] = litres[k + 1] - slope;
      firstSegment = false;
      for (int k = previous + 1; k < i; ++k) litres[k] = litres[k - 1] + slope;
    }
    previous = i;
  }
  // The last slope runs on to the end: slot 21 gets 27 there.
  for (int k = previous + 1; k < n; ++k) litres[k] = litres[k - 1] + slope;
}

void CTraceData::FreeArrays() {
  std::vector<double>().swap(litres);
  std::vector<int32_t>().swap(isSet);
}

}  // namespace qv
