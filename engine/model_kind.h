// The controller models, by the device type code that identifies them: the
// tab sets, the tools and the diagnostics tell the models apart by it.
#pragma once
#include <cstdint>

namespace qv {

enum class ModelKind : int {
  kNone = -1,  // no model chosen yet
  kOldest = 0,
  kGsm3 = 3,
  kGsm4 = 4,
  kGsm5 = 5,
  kWifi = 6,
  kSt = 7,
};

// The kind of a device type code; a code of no model is an unlisted kind.
constexpr ModelKind ModelKindOf(uint8_t deviceType) { return static_cast<ModelKind>(deviceType); }

// The three GSM models share one tab set.
constexpr bool IsGsmModel(ModelKind kind) {
  return kind == ModelKind::kGsm3 || kind == ModelKind::kGsm4 || kind == ModelKind::kGsm5;
}

// The models with a tab set of their own.
constexpr bool IsListedModelKind(ModelKind kind) {
  return kind == ModelKind::kOldest || IsGsmModel(kind) || kind == ModelKind::kWifi || kind == ModelKind::kSt;
}

}  // namespace qv
