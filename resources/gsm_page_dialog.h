// Dialog 207, the GSM/GPRS page of the GSM and ST models: its control ids.
// Index 0 is SIM 1, index 1 SIM 2.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kGsmPageDialog = 207;

namespace gsm_page {
inline constexpr int kApnEdit[2] = {1022, 1025};
inline constexpr int kLoginEdit[2] = {1023, 1026};
inline constexpr int kPasswordEdit[2] = {1024, 1027};
inline constexpr int kPinEdit[2] = {1021, 1028};
inline constexpr int kBalanceEdit[2] = {1189, 1190};
inline constexpr int kSessionEdit = 1019;
inline constexpr int kNoLinkWarning = 1283;
inline constexpr int kKeepAliveCheck = 1194;
inline constexpr int kDualSimCheck = 1172;
inline constexpr int kSimChoiceCaption = 1272;
inline constexpr int kSimChoiceCombo = 1271;
}  // namespace gsm_page

const platform::DialogTemplate& GsmPageDialog();

}  // namespace resources
