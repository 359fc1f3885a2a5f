// Dialog 202: the map window, a web view (1225) that fills it.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kMapDialog = 202;
inline constexpr int kMapView = 1225;

const platform::DialogTemplate& MapDialog();

}  // namespace resources
