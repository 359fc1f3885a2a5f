#include <algorithm>
#include <map>

#include "resources/dialogs.h"

namespace resources {
namespace {

using Maker = const platform::DialogTemplate& (*)();

const std::map<int, Maker>& Table() {
  static const std::map<int, Maker> table = {
      {kControlGalleryDialog, &ControlGalleryDialog},
  };
  return table;
}

}  // namespace

const platform::DialogTemplate* FindDialog(int id) {
  auto it = Table().find(id);
  return it == Table().end() ? nullptr : &it->second();
}

std::vector<int> DialogIds() {
  std::vector<int> ids;
  for (const auto& [id, maker] : Table()) ids.push_back(id);
  return ids;
}

}  // namespace resources
