// Dialog 130, the GPRS page of the oldest model: its control ids.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kOldestGprsPageDialog = 130;

namespace oldest_gprs_page {
inline constexpr int kApnEdit = 1022;
inline constexpr int kLoginEdit = 1023;
inline constexpr int kPasswordEdit = 1024;
inline constexpr int kServerKindCombo = 1036;  // item 0 here, the rest from the page
inline constexpr int kServerAddress = 1020;    // IP address control
inline constexpr int kServerPortEdit = 1177;
inline constexpr int kSessionEdit = 1019;  // minutes
inline constexpr int kAltitudeCheck = 1057;
inline constexpr int kCourseCheck = 1058;
inline constexpr int kIn1CounterCheck = 1059;
inline constexpr int kAnStateCheck[3] = {1060, 1061, 1062};             // three-state, toggled by the page
inline constexpr int kFixedChecks[5] = {1063, 1064, 1065, 1066, 1067};  // always indeterminate
inline constexpr int kReportSize = 1070;
inline constexpr int kStopGprsNotice = 1154;
}  // namespace oldest_gprs_page

const platform::DialogTemplate& OldestGprsPageDialog();

}  // namespace resources
