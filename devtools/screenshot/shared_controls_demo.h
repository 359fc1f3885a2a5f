// Fills dialog 901 with what code gives the shared controls (states, fonts,
// texts, drawings, rows), so that its screenshot shows them at work.
#pragma once
#include "platform/win_types.h"

namespace resources {

void FillSharedControlsDemo(platform::HWND dialog);

}  // namespace resources
