// The statistics reset buttons of the diagnostics dialogs: their questions
// and the ClrStat bits each one adds.
#pragma once
#include <cstdint>

#include "resources/diagnostics_ids.h"

namespace qv {

// One reset button and what confirming it clears. The rows share no bits, so the masks of several
// buttons can be combined with OR.
struct StatReset {
  int button;
  const char* question;
  // One button may clear several counters: 0x18 is 0x08 and 0x10 together. All rows stay within
  // 0x3FF, below the picture folder bits that start at 0x4000.
  uint32_t bits;
};

inline constexpr StatReset kStatResets[] = {
    {resources::diag::kResetRunTimeButton, "Вы уверены, что хотите сбросить время работы контроллера?", 0x80},
    {resources::diag::kResetPowerOnsButton, "Вы уверены, что хотите сбросить количество включений и сбросов?", 0x18},
    {resources::diag::kResetSimChangesButton,
     "Вы уверены, что хотите сбросить количество установок и удалений SIM-карты?", 0x100},
    {resources::diag::kResetSmsInButton, "Вы уверены, что хотите сбросить количество входящих SMS?", 0x05},
    {resources::diag::kResetSmsOutButton, "Вы уверены, что хотите сбросить количество исходящих SMS?", 0x02},
    {resources::diag::kResetTrafficButton, "Вы уверены, что хотите сбросить информацию о траффике GPRS?", 0x60},
    {resources::diag::kResetAuthErrorsButton,
     "Вы уверены, что хотите сбросить информацию о количестве ошибок авторизации?", 0x200},
};

}  // namespace qv
