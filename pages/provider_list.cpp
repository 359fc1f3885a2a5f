/*
 * Turns one file reading into an immutable shared list with its combo names in entry order, or
 * hands out one empty list.
 */
#include "pages/provider_list.h"

namespace qv {

SharedProviderList ReadProviderList(const std::string& path, ProviderFileReport* report) {
  auto list = std::make_shared<ProviderList>();
  const ProviderFileReport read = SetProviderFile(path, list->entries);
  if (report) *report = read;
  // The views borrow the entries' strings, so entries must not change meanwhile.
  std::vector<std::string_view> names;
  names.reserve(list->entries.size());
  for (const ProviderInfo& p : list->entries) names.push_back(p.name);
  list->names = platform::ComboTexts::FromCp1251(names);
  return list;
}

const SharedProviderList& NoProviderList() {
  static const SharedProviderList none = std::make_shared<const ProviderList>();
  return none;
}

}  // namespace qv
