// Dialog 178: the progress window of the long reading tasks.
#pragma once
#include "platform/dialog_template.h"

namespace resources {

inline constexpr int kProgressDialog = 178;
inline constexpr int kProgressAbortButton = 1;  // "Прервать"
inline constexpr int kProgressBar = 1160;
inline constexpr int kProgressMessage = 1161;
inline constexpr int kProgressCounter = 1162;

const platform::DialogTemplate& ProgressDialog();

}  // namespace resources
