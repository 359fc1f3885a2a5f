// Whether this process has the GL driver mapped: the EGL vendor library,
// the driver or its compiler.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

namespace qv::test {

inline std::string MappedFiles() {
  std::ifstream in("/proc/self/maps");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool GlDriverMapped() {
  const std::string maps = MappedFiles();
  for (const char* name : {"libEGL_mesa", "_dri.so", "libgallium", "libLLVM"})
    if (maps.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace qv::test
