// Dialog 212, the WiFi internet page: its control ids. Index 0 is the main
// address ("ОСНОВНОЙ"), index 1 the auxiliary one ("ВСПОМОГАТЕЛЬНЫЙ").
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kWifiInternetPage = 212;

namespace wifi_internet_page {
inline constexpr int kTcpTimeoutCombo = 1038;
inline constexpr int kProtocolCombo[2] = {1036, 1037};
inline constexpr int kAddressControl[2] = {1020, 1026};
inline constexpr int kPortEdit[2] = {1177, 1178};
// This caption has an id, so code can reach it at run time; labels built without an id cannot be
// addressed that way.
inline constexpr int kReportsCaption = 1232;
inline constexpr int kNoReportsOnConnectCheck = 1172;
inline constexpr int kEconomyCheck = 1173;
inline constexpr int kBatchEdit = 1021;
inline constexpr int kBatchMinutesEdit = 1025;
inline constexpr int kToAuxCaption = 1233;
inline constexpr int kAuxByCountCheck = 1174;
inline constexpr int kAuxCountEdit = 1027;
inline constexpr int kAuxByTimeCheck = 1175;
inline constexpr int kAuxMinutesEdit = 1028;
inline constexpr int kAuxServerCheck = 1228;
// The auxiliary group box carries an id, while the main group box is built without one.
inline constexpr int kAuxGroup = 1229;
inline constexpr int kAuxAddressCaption = 1230;
inline constexpr int kAuxPortCaption = 1231;
inline constexpr int kToMainCaption = 1234;
// The notice is created hidden, so it needs this id to be shown later.
inline constexpr int kStopGprsNotice = 1154;

// Report composition: the fields every report carries, shown in the third state.
inline constexpr int kFixedBoxes[5] = {1063, 1064, 1065, 1066, 1067};
inline constexpr int kAltitudeBox = 1057;
inline constexpr int kCourseBox = 1058;
inline constexpr int kAn1StateBox = 1060;
inline constexpr int kAn1SourceCombo = 1191;
inline constexpr int kAn2StateBox = 1061;
inline constexpr int kAn2SourceCombo = 1192;
// AN3 has a box but no source combo, while AN1 and AN2 have both.
inline constexpr int kAn3StateBox = 1062;
// Not a run of ids: 1070 is kDrovikSize, so kLlsBox[0] + 2 would address the size text instead of
// the third box.
inline constexpr int kLlsBox[3] = {1068, 1069, 1071};
// 1059 stands apart from the other two, and the ids right after it, 1060 to 1062, are the AN
// boxes.
inline constexpr int kCounterBox[3] = {1059, 1073, 1074};
inline constexpr int kRfidBox = 1072;
inline constexpr int kSatellitesBox = 1075;
// These six ids do follow one another, but 1082 right behind them is kWialonSize, so the run
// cannot grow by one.
inline constexpr int kCanBox[6] = {1076, 1077, 1078, 1079, 1080, 1081};
inline constexpr int kAxleBox[3] = {1086, 1087, 1088};
inline constexpr int kTemperaturesBox = 1083;
inline constexpr int kKeysBox = 1084;
inline constexpr int kPhotoTimeBox = 1085;
inline constexpr int kDrovikSize = 1070;
inline constexpr int kWialonSize = 1082;
}  // namespace wifi_internet_page

const platform::DialogTemplate& WifiInternetPageDialog();

}  // namespace resources
