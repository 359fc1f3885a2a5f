// Dialogs 222 (outputs) and 226 (phones) of the ST model: their control ids.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kStOutputsPageDialog = 222;
inline constexpr int kStPhonesPageDialog = 226;

// Tooltip of a control whose setting the controller's layout does not carry.
inline constexpr const char* kNotKeptByControllerTip = "Контроллер не хранит эту настройку";

namespace st_outputs_page {
inline constexpr int kModeCombo[8] = {1224, 1223, 1222, 1226, 1227, 1228, 1229, 1231};  // OUT1..OUT8
}  // namespace st_outputs_page

namespace st_phones_page {
inline constexpr int kPhoneEdit[8] = {1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337};
inline constexpr int kNameEdit[8] = {1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047};
}  // namespace st_phones_page

const platform::DialogTemplate& StOutputsPageDialog();
const platform::DialogTemplate& StPhonesPageDialog();

}  // namespace resources
