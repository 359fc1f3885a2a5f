// Results of QVDRVManager::Execute.
#pragma once
#include <cstdint>

namespace qv {

inline constexpr int32_t kExchangeAnswered = 1;  // the controller answered
// Server path only: nothing was exchanged, the selected controller waits for
// its key (prompted for) or its key is being applied. Not an answer.
inline constexpr int32_t kExchangeKeyPending = 2;
inline constexpr int32_t kExchangeNoAnswer = 0;
inline constexpr int32_t kExchangeAuthorised = -1;  // authorised during the call, repeat it (no retry only)
inline constexpr int32_t kExchangeAuthFailed = -2;
inline constexpr int32_t kExchangePortFailed = -3;  // the frame could not be written; the port was reopened

// True only when the controller answered. Callers test this, never
// "result > 0", so that kExchangeKeyPending is never taken for an answer.
constexpr bool IsAnswered(int32_t result) { return result == kExchangeAnswered; }

}  // namespace qv
