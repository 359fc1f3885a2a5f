// Dialog 202: the map window of the report viewer.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kMapDialog = 202;
inline constexpr int kMapBrowser = 1225;

const platform::DialogTemplate& MapDialog();

}  // namespace resources
