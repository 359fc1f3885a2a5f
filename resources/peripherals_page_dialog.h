// Dialog 194, the peripherals page of the GSM, WiFi and ST models: its
// control ids. The camera groups' boxes and captions carry ids of their own
// (1290..1299) so that the page can grey them.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kPeripheralsPageDialog = 194;

namespace peripherals_page {
inline constexpr int kRs232Radio = 1279;
inline constexpr int kLls3Radio = 1280;
inline constexpr int kOneWireRadio = 1281;
inline constexpr int kCardSoundCheck = 1172;
inline constexpr int kCardLightCheck = 1173;
inline constexpr int kSensorPollCheck = 1174;
inline constexpr int kKey1Edit = 1040;
inline constexpr int kKey2Edit = 1041;

struct Camera {
  int group, resolutionCaption, resolution, periodCaption, period, periodUnit, inputsCaption;
  int onInput[3];
  int toServer;
};
inline constexpr Camera kCamera[2] = {
    {1290, 1291, 1224, 1292, 1042, 1293, 1294, {1176, 1177, 1183}, 1179},
    {1295, 1296, 1225, 1297, 1043, 1298, 1299, {1184, 1185, 1186}, 1181},
};

inline constexpr int kFuelCombo[3] = {1223, 1227, 1228};
inline constexpr int kMeterPeriodCombo = 1230;
inline constexpr int kMeterTypeCombo = 1231;
inline constexpr int kDsePeriodCombo = 1232;
inline constexpr int kDsePanel1Check = 1180;  // always ticked: a click changes nothing
inline constexpr int kDsePanel2Check = 1182;
}  // namespace peripherals_page

const platform::DialogTemplate& PeripheralsPageDialog();

}  // namespace resources
