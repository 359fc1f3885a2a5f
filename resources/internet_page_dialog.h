// Dialog 189, the internet page of the GSM and ST models: its control ids.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kInternetPageDialog = 189;

namespace internet_page {
// Main server.
inline constexpr int kMainKindCombo = 1036;
// A plain text edit, unlike the auxiliary address, which is an IP address control and is read and
// written through that control's own messages.
inline constexpr int kMainAddressEdit = 1020;
inline constexpr int kMainPortEdit = 1177;
// Auxiliary server.
inline constexpr int kAuxOnCheck = 1228;
inline constexpr int kAuxKindCombo = 1037;
inline constexpr int kAuxAddressIp = 1026;
inline constexpr int kAuxPortEdit = 1178;
// This check and kAuxByPeriodCheck are separate boxes, so either, both or neither can be ticked;
// each one has its own number edit.
inline constexpr int kAuxByCountCheck = 1174;
inline constexpr int kAuxCountEdit = 1027;
inline constexpr int kAuxByPeriodCheck = 1175;
inline constexpr int kAuxPeriodEdit = 1028;
inline constexpr int kBackToMainText = 32781;
// Report transfer.
inline constexpr int kNoReportsOnConnectCheck = 1172;
inline constexpr int kEconomyCheck = 1173;
inline constexpr int kEconomyBatchEdit = 1021;
inline constexpr int kEconomyPeriodEdit = 1025;
// The selected index is not the number of minutes: the items are 2, 4, 7 and 10, so index 2 means
// 7 minutes.
inline constexpr int kTcpTimeoutCombo = 1038;
// Captions, notice and sizes.
inline constexpr int kTransferCaption = 1232;
inline constexpr int kToAuxCaption = 1233;
inline constexpr int kToMainCaption = 1234;
inline constexpr int kStopGprsNotice = 1154;
// This text and kWialonSizeText lie inside the range of the report boxes. A loop over 1057 to 1089
// would also hit 1070 and 1082, which are not check boxes.
inline constexpr int kDrovikSizeText = 1070;
inline constexpr int kWialonSizeText = 1082;
// Report composition.
inline constexpr int kFixedBoxes[] = {1063, 1064, 1065, 1066, 1067};
inline constexpr int kAltitudeBox = 1057;
inline constexpr int kCourseBox = 1058;
// The IN boxes are 1059, 1073 and 1074, so they cannot be reached by adding an offset to the
// first.
inline constexpr int kIn1Box = 1059;
inline constexpr int kIn2Box = 1073;
inline constexpr int kIn3Box = 1074;
inline constexpr int kAn3Box = 1062;
inline constexpr int kState2Box = 1061;
inline constexpr int kState1Box = 1060;
inline constexpr int kLls3Box = 1071;
inline constexpr int kLls2Box = 1069;
// The LLS ids skip a value: kLls1Box + 2 is 1070, the Drovik size text, while the third box is
// 1071.
inline constexpr int kLls1Box = 1068;
inline constexpr int kRfidBox = 1072;
inline constexpr int kSatellitesBox = 1075;
inline constexpr int kCanHoursBox = 1076;
inline constexpr int kCanFuelUsedBox = 1077;
inline constexpr int kCanFuelLevelBox = 1078;
inline constexpr int kCanTemperatureBox = 1079;
inline constexpr int kCanMileageBox = 1080;
inline constexpr int kCanStateBox = 1081;
inline constexpr int kAxle1Box = 1086;
inline constexpr int kAxle2Box = 1087;
inline constexpr int kAxle3Box = 1088;
inline constexpr int kTemperaturesBox = 1083;
inline constexpr int kKeysBox = 1084;
inline constexpr int kPhotoTimeBox = 1085;
inline constexpr int kAccelerationBox = 1089;
// Item 0 is the analog input itself and item 1 its substitute: external power here, ignition for
// kAn2SourceCombo.
inline constexpr int kAn1SourceCombo = 1191;
inline constexpr int kAn2SourceCombo = 1192;
}  // namespace internet_page

const platform::DialogTemplate& InternetPageDialog();

}  // namespace resources
