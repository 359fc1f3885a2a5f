// Loads the web view module as the program does and prints the file that is
// then mapped, or "none": the install test runs a copy of it in the prefix.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "platform/webview/web_view_module.h"

int main() {
  platform::detail::WebViewMaker();
  std::set<std::string> mapped;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::string name = std::string("/") + platform::detail::kWebViewModuleName;
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.size() >= name.size() &&
        line.compare(line.size() - name.size(), name.size(), name) == 0)
      mapped.insert(line.substr(slash));
  }
  if (mapped.empty()) std::printf("none\n");
  for (const std::string& path : mapped) std::printf("%s\n", path.c_str());
  return 0;
}
