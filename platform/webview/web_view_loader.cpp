#include <dlfcn.h>

#include <QtGlobal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/folders.h"
#include "platform/webview/web_view_module.h"

namespace platform::detail {

std::vector<std::string> WebViewModuleCandidates(const std::string& executableFolder) {
  namespace fs = std::filesystem;
  const fs::path folder(executableFolder);
  std::vector<std::string> paths{(folder / kWebViewModuleName).string(),
                                 (folder / QV_WEBVIEW_INSTALLED_DIR / kWebViewModuleName).lexically_normal().string()};
  // A program of a build tree: every folder of the tree holds CMake's
  // cmake_install.cmake, an installed prefix none; the module is at the top.
  std::error_code ec;
  for (fs::path dir = folder; fs::is_regular_file(dir / kBuildFolderMark, ec); dir = dir.parent_path()) {
    if (dir != folder) paths.push_back((dir / kWebViewModuleName).string());
    if (dir == dir.parent_path()) break;
  }
  return paths;
}

namespace {

MakeWebViewFunction LoadMaker() {
  std::string reasons;
  for (const std::string& path : WebViewModuleCandidates(GetExecutableFolder())) {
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
