// What the map window's page holds, asked of the page itself, for the
// benchmarks that feed the map.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "platform/webview/web_browser.h"
#include "resources/map_dialog.h"
#include "tools/map_window.h"

namespace qv::bench {

inline constexpr int kMapWaitMs = 600000;

inline platform::CWebBrowser* MapBrowser(qv::CGMapDlg& map) {
  return platform::CWebBrowser::FromHandle(map.GetDlgItem(resources::kMapView));
}

// The markers the page holds; -1 when it did not answer in time.
inline int MarkerCount(qv::CGMapDlg& map) {
  platform::CWebBrowser* browser = MapBrowser(map);
  if (!browser) return -1;
  int count = -1;
  bool done = false;
  browser->CallScript("MarkerCount", {}, [&](const std::string& json) {
    count = std::atoi(json.c_str());
    done = true;
  });
  return platform::WaitUntil([&] { return done; }, kMapWaitMs) ? count : -1;
}

// Waits until a point sent now is drawn, then clears the map; false when
// the page never got ready.
inline bool WaitMapReady(qv::CGMapDlg& map) {
  const qv::QVDRV_Point_t probe{};
  const bool ready = platform::WaitUntil(
      [&] {
        platform::SendMessage(map.GetSafeHwnd(), platform::WM_QV_POINTS, 2, 0);
        platform::SendMessage(map.GetSafeHwnd(), platform::WM_QV_POINTS, 0, reinterpret_cast<platform::LPARAM>(&probe));
        return MarkerCount(map) == 1;
      },
      kMapWaitMs);
  platform::SendMessage(map.GetSafeHwnd(), platform::WM_QV_POINTS, 2, 0);
  return ready && MarkerCount(map) == 0;
}

}  // namespace qv::bench
