#include <dlfcn.h>

#include <QtGlobal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/folders.h"
#include "platform/webview/web_view_module.h"

namespace platform::detail {
namespace {

// Where the module may be: beside the executable, in the installed library
// folder beside it, then where this build put it.
std::vector<std::string> ModuleCandidates() {
  const std::filesystem::path folder = GetExecutableFolder();
  std::vector<std::string> paths{(folder / kWebViewModuleName).string(),
                                 (folder / QV_WEBVIEW_INSTALLED_DIR / kWebViewModuleName).string()};
  paths.push_back(std::string(QV_WEBVIEW_BUILD_DIR) + "/" + kWebViewModuleName);
  return paths;
}

MakeWebViewFunction LoadMaker() {
  std::string reasons;
  for (const std::string& path : ModuleCandidates()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // Kept loaded for the rest of the run, as the engine cannot be unloaded.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* error = dlerror();
      reasons += std::string(" ") + (error ? error : path);
      continue;
    }
    if (auto* make = reinterpret_cast<MakeWebViewFunction>(dlsym(module, kMakeWebViewSymbol))) return make;
    reasons += " " + path + ": no " + kMakeWebViewSymbol;
  }
  qWarning("The web view module %s cannot be loaded:%s", kWebViewModuleName,
           reasons.empty() ? " not found" : reasons.c_str());
  return nullptr;
}

}  // namespace

MakeWebViewFunction WebViewMaker() {
  static const MakeWebViewFunction maker = LoadMaker();
  return maker;
}

}  // namespace platform::detail
