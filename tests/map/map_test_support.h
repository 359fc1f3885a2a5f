// Shared by the map window's tests: the application with the map page's
// folder as the program folder and tiles off, a map window that notes its
// page's load and readiness, and read-back of what the page holds.
#pragma once
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/point.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "platform/webview/web_browser.h"
#include "resources/map_dialog.h"
#include "tools/map_window.h"

namespace map_test {

using qv::QVDRV_Point_t;

inline constexpr int kLoadWaitMs = 60000;
inline constexpr int kScriptWaitMs = 20000;

class MapEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv(platform::kProgramDirVariable, QV_MAP_PAGE_DIR, 1);
    setenv(qv::kMapTilesVariable, "", 1);  // no test reaches a tile server but its own
    platform::EnsureApplication();
  }
};

// A map window that notes what its page did; optionally sends a point right
// after the page loaded, before the window can be ready.
class ProbedMapDlg : public qv::CGMapDlg {
 public:
  using CGMapDlg::CGMapDlg;

  int loads = 0;
  bool loadOk = false;
  bool readyTimerSeen = false;
  const QVDRV_Point_t* pointOnLoad = nullptr;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override {
    const platform::LRESULT result = CGMapDlg::WindowProc(msg, w, l);
    if (msg == platform::WM_NOTIFY) {
      const auto* hdr = reinterpret_cast<const platform::NMHDR*>(l);
      if (hdr->code == platform::WBN_DOCUMENTCOMPLETE) {
        ++loads;
        loadOk = reinterpret_cast<const platform::NMWEBDOCUMENT*>(l)->ok;
        if (pointOnLoad) SendPoint(0, *pointOnLoad);
      }
    }
    if (msg == platform::WM_TIMER && w == 123) readyTimerSeen = true;
    return result;
  }

  platform::LRESULT SendPoint(platform::WPARAM w, const QVDRV_Point_t& point) {
    return platform::SendMessage(GetSafeHwnd(), platform::WM_QV_POINTS, w, reinterpret_cast<platform::LPARAM>(&point));
  }
  platform::LRESULT Clear() { return platform::SendMessage(GetSafeHwnd(), platform::WM_QV_POINTS, 2, 0); }

  platform::CWebBrowser* Browser() const { return platform::CWebBrowser::FromHandle(GetDlgItem(resources::kMapView)); }

  // Calls a page function and waits for its JSON result ("" on time-out).
  std::string Eval(const char* name) const {
    std::string result;
    bool done = false;
    Browser()->CallScript(name, {}, [&](const std::string& json) {
      result = json;
      done = true;
    });
    if (!platform::WaitUntil([&] { return done; }, kScriptWaitMs)) return "";
    return result;
  }

  // What the page holds: its markers, and its state.
  QJsonArray Markers() const { return QJsonDocument::fromJson(QByteArray::fromStdString(Eval("GetMarkers"))).array(); }
  QJsonObject State() const { return QJsonDocument::fromJson(QByteArray::fromStdString(Eval("MapState"))).object(); }

  bool WaitLoaded() {
    return platform::WaitUntil([&] { return loads > 0; }, kLoadWaitMs);
  }
  bool WaitReady() {
    return platform::WaitUntil([&] { return readyTimerSeen; }, kLoadWaitMs);
  }
};

inline QVDRV_Point_t MakePoint(double lat, double lon, uint8_t hour, uint8_t speed, int32_t event) {
  QVDRV_Point_t p{};
  p.EventCode = event;
  p.Time = {2026, 3, 4, hour, 0, 0, 0};
  p.Latitude = lat;
  p.Longitude = lon;
  p.Speed = speed;
  return p;
}

}  // namespace map_test
