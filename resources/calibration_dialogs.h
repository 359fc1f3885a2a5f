// Dialogs 182 (fuel-tank calibration), 184 (one calibration point) and 185
// (a new table), with the ids their code and tests find controls by.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kTraceAddDialog = 184;
inline constexpr int kTraceAddIdDialog = 185;

// Dialog 182.
inline constexpr int kTableList = 1098;
inline constexpr int kNewTableButton = 1149;
inline constexpr int kDeleteTableButton = 1146;
inline constexpr int kPointList = 1100;
inline constexpr int kNewPointButton = 1141;
inline constexpr int kDeletePointButton = 1148;
inline constexpr int kSlotList = 1099;
inline constexpr int kSensorList = 1122;
inline constexpr int kLiveReading = 1147;
inline constexpr int kSensorGroup = 1151;
inline constexpr int kMaxLabel = 1152;
inline constexpr int kMinLabel = 1153;
inline constexpr int kLevelBar = 1154;  // owner-drawn, 34 x 95 pixels
inline constexpr int kControllerGroup = 1179;
inline constexpr int kControllerIdLabel = 1180;
inline constexpr int kControllerIdEdit = 1023;

// Dialog 184.
inline constexpr int kPointReadingEdit = 1122;
inline constexpr int kPointLitresEdit = 1142;
inline constexpr int kPointReadingEdit2 = 1123;

// Dialog 185.
inline constexpr int kNewTableChannelList = 1122;
inline constexpr int kNewTableIdEdit = 1023;

const platform::DialogTemplate& FuelCalibrationDialog();
const platform::DialogTemplate& TraceAddDialog();
const platform::DialogTemplate& TraceAddIdDialog();

}  // namespace resources
