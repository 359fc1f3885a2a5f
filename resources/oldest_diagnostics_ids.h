// Controls of dialog 150, the diagnostics of the oldest model: those it
// shares with the newer models' dialogs, then its own.
#pragma once
#include "resources/status_display_ids.h"

namespace resources::oldest_diag {

using namespace status_display;

// "Питание"
inline constexpr int kChargeText = 1071;

// "Указатели"
inline constexpr int kReadPosText = 1035;
inline constexpr int kWritePosText = 1036;
inline constexpr int kUnreadText = 1040;
inline constexpr int kDeleteReportsButton = 1056;

// "Входы"
inline constexpr int kIn1CounterText = 1026;  // IN1..IN5 lamps: 1043..1047
inline constexpr int kResetIn1Button = 1055;
inline constexpr int kHangUpLamp = 1091;

// "Выходы": OUT1..OUT5 (labels 1130..1134).
inline constexpr int kOutBoxes[5] = {1060, 1064, 1066, 1067, 1068};

// "Проверка аудио"
inline constexpr int kPhoneEdit = 1102;
inline constexpr int kCallButton = 1103;
inline constexpr int kMelodyCombo = 1104;
inline constexpr int kPlayButton = 1105;

}  // namespace resources::oldest_diag
