/*
 * Runs the derived page's LoadOnWindowThread on the GUI thread and hands back its result.
 */
#include "pages/window_thread_page.h"

#include "platform/gui_thread.h"

namespace qv {

bool CWindowThreadPage::LoadFromProfile(const QVDRV_Profile_t& profile) {
  return platform::RunOnGuiThread([&] { return LoadOnWindowThread(profile); });
}

}  // namespace qv
