// Control ids of dialog 220, the server connection.
#pragma once

namespace resources {

inline constexpr int kServerModeNoneRadio = 1312;  // first of the three radios
inline constexpr int kServerModeRunningRadio = 1313;
inline constexpr int kServerModeLocalRadio = 1314;
inline constexpr int kServerHostEdit = 1040;
inline constexpr int kServerPortEdit = 1041;
inline constexpr int kServerPort2Edit = 1043;
inline constexpr int kServerHostLabel = 1315;
inline constexpr int kServerPortLabel = 1316;
inline constexpr int kServerAddressGroup = 1317;
inline constexpr int kServerPort2Group = 1318;

}  // namespace resources
