// The volume, echo and microphone sliders and the echo mode combo that both
// voice pages have, with the same ids: read and stored alike.
#pragma once
#include <cstdint>

#include "engine/profile.h"
#include "pages/page_types.h"

namespace qv {

struct VoiceLevels {
  uint8_t speaker = 0, echoMode = 0, echo = 0, mic = 0;
};

// What the controls hold; a control still where the load put it gives the
// stored value. Returns 0, or the control whose value the settings word
// cannot carry (a level beyond the slider or an echo mode without item that
// a profile file brought).
int ReadVoiceLevels(HWND page, const QVDRV_Profile_t& profile, VoiceLevels& levels);
// Stores them; the volume also goes to AudioAux.
void StoreVoiceLevels(const VoiceLevels& levels, QVDRV_Profile_t& profile);

}  // namespace qv
