// Dialog 211, the WiFi access points page: its control ids. Index 0 is
// access point 1, index 1 access point 2.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kAccessPointsPage = 211;

namespace access_points_page {
inline constexpr int kUseCheck[2] = {1173, 1175};
inline constexpr int kSsidEdit[2] = {1022, 1025};
inline constexpr int kKeyEdit[2] = {1024, 1027};
inline constexpr int kOpenNetworksCheck = 1172;
}  // namespace access_points_page

const platform::DialogTemplate& AccessPointsPageDialog();

}  // namespace resources
