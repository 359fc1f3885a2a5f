/*
 * Opens a real map window and follows it through three stages, each ending the check through Fail
 * when it does not come: the web view module is loaded, the page reports its load, and the page's
 * MapState script answers. CheckedMapDlg records the load in WindowProc while CheckMapWindow
 * waits, so url and loadOk are read only after loaded is set.
 */
#include "app/main/map_check.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <QUrl>
#include <cstdio>
#include <string>

#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/wait.h"
#include "platform/webview/web_browser.h"
#include "platform/webview/web_view_module.h"
#include "resources/map_dialog.h"
#include "tools/map_window.h"

namespace qv {

namespace {

constexpr int kWaitMs = 60000;

// The map window, noting its page's first load.
class CheckedMapDlg : public CGMapDlg {
 public:
  bool loaded = false;
  bool loadOk = false;
  std::string url;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override {
    const platform::LRESULT result = CGMapDlg::WindowProc(msg, w, l);
    // Only the first completed load is kept; later ones leave the result as it was.
    if (msg == platform::WM_NOTIFY && !loaded) {
      const auto* hdr = reinterpret_cast<const platform::NMHDR*>(l);
      if (hdr->code == platform::WBN_DOCUMENTCOMPLETE) {
        const auto* document = reinterpret_cast<const platform::NMWEBDOCUMENT*>(l);
        loaded = true;
        loadOk = document->ok;
        url = document->url;
      }
    }
    return result;
  }
};

int Fail(const char* reason) {
  std::fprintf(stderr, "%s\n", reason);
  return 1;
}

std::string RealPath(const char* path) {
  char* real = realpath(path, nullptr);
  // A path that cannot be resolved is returned as given.
  std::string result = real ? real : path;
  free(real);
  return result;
}

}  // namespace

int CheckMapWindow() {
  platform::ScopedMessageBoxAnswers boxes;
  CheckedMapDlg map;
  if (!map.Create()) return Fail("the map window could not be made");
  // The window's view has loaded the module by now, if it could.
  const platform::detail::MakeWebViewFunction maker = platform::detail::WebViewMaker();
  Dl_info module{};
  // dladdr names the shared object that holds the maker function.
  if (!maker || !dladdr(reinterpret_cast<void*>(maker), &module) || !module.dli_fname)
    return Fail("web view module: not loaded");
  std::printf("web view module: %s\n", RealPath(module.dli_fname).c_str());
  if (!platform::WaitUntil([&] { return map.loaded; }, kWaitMs)) return Fail("the map page did not load");
  const std::string page = QUrl(QString::fromStdString(map.url)).toLocalFile().toStdString();
  // toLocalFile gives an empty text for a URL that is not a file's, and then the URL itself is
  // printed.
  std::printf("map page: %s\n", page.empty() ? map.url.c_str() : page.c_str());
  if (!map.loadOk) return Fail("the map page could not be loaded");
  // Leaflet ran when the page's own functions answer.
  platform::CWebBrowser* browser = platform::CWebBrowser::FromHandle(map.GetDlgItem(resources::kMapView));
  std::string state;
  bool answered = false;
  browser->CallScript("MapState", {}, [&](const std::string& json) {
    state = json;
    answered = true;
  });
  // An answer alone is not enough: the JSON must hold the key "checks".
  if (!platform::WaitUntil([&] { return answered; }, kWaitMs) || state.find("\"checks\"") == std::string::npos)
    return Fail("the map page's script did not run (Leaflet missing?)");
  std::printf("map page script: runs\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace qv
