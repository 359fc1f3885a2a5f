// The ST parameter kinds, in type-code order.
#pragma once
#include <array>

namespace qv {

inline constexpr std::array<const char*, 8> kStParamKindNames = {
    "Цифровой вход", "Аналоговый вход", "Частота", "Счетчик", "Источник 5", "Источник 6", "Источник 7", "Источник 8",
};

}  // namespace qv
