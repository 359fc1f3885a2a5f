// The "SMS" pages: dialog 133 (oldest model, IN1..IN5) and 188 (GSM and ST
// models, IN1..IN3). Index 0 of a pair is channel 1 ("Поток 1"), 1 channel 2.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOldestSmsPage = 133;
inline constexpr int kGsmSmsPage = 188;

namespace sms_page {

inline constexpr int kCentreEdit = 1023;
inline constexpr int kNumberEdit[2] = {1024, 1025};
inline constexpr int kChannelGroup[2] = {1072, 1071};
inline constexpr int kFormatCombo[2] = {1014, 1020};  // "бинарном", "текстовом"
inline constexpr int kDistanceBox[2] = {1003, 1005};
inline constexpr int kDistanceEdit[2] = {1015, 1006};
inline constexpr int kPeriodBox[2] = {1004, 1007};
inline constexpr int kPeriodEdit[2] = {1012, 1016};
inline constexpr int kIntervalEdit[2] = {1018, 1017};    // units of 5 seconds
inline constexpr int kIntervalStatic[2] = {1146, 1145};  // "x5 = %i секунд"

// Edge boxes and icons of IN1..IN5, per channel.
inline constexpr int kRisingBox[2][5] = {{1027, 1029, 1031, 1299, 1300}, {1035, 1039, 1041, 1043, 1045}};
inline constexpr int kFallingBox[2][5] = {{1028, 1030, 1032, 1298, 1301}, {1036, 1040, 1042, 1044, 1046}};
inline constexpr int kRisingIcon[2][5] = {{1062, 1066, 1069, 1070, 1073}, {1078, 1079, 1080, 1081, 1082}};
inline constexpr int kFallingIcon[2][5] = {{1052, 1053, 1054, 1055, 1056}, {1057, 1058, 1059, 1060, 1061}};

// Incoming choice 0..2 and reply choice 0..2 (first radio of each group first).
inline constexpr int kIncomingRadio[3] = {1139, 1140, 1141};
inline constexpr int kReplyRadio[3] = {1152, 1153, 1154};
inline constexpr int kReplyToSenderBox = 1149;
inline constexpr int kReplyToNumber1Box = 1151;

// The edge boxes show no caption (their icons are their faces); these name
// them in their tool tips.
inline constexpr const char* kRisingEdgeText = "Возрастающий";
inline constexpr const char* kFallingEdgeText = "Падающий";

}  // namespace sms_page

const platform::DialogTemplate& OldestSmsPageDialog();
const platform::DialogTemplate& GsmSmsPageDialog();

}  // namespace resources
