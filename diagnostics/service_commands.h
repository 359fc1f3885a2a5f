// Budgets and masks of the service commands both diagnostics workers send.
#pragma once
#include <cstdint>

namespace qv {

inline constexpr int32_t kActionBatteryOff = 3;  // pendingAction of both dialogs
inline constexpr int32_t kClrStatBudget = 300;
inline constexpr uint32_t kAckPointsMask = 0x2;
inline constexpr uint32_t kBatteryOffMask = 0x4000;
inline constexpr uint32_t kClrStatMask = 0x10000;

}  // namespace qv
