// The provider list as the server pages keep it: one reading of
// "provider.ini", shared by every page that shows it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pages/provider_file.h"
#include "platform/combo_texts.h"

namespace qv {

// One reading of the file; it never changes, so it serves every page.
struct ProviderList {
  std::vector<ProviderInfo> entries;
  platform::ComboTexts names;  // the entries' names, for the combos
};
using SharedProviderList = std::shared_ptr<const ProviderList>;

// SetProviderFile into a list of its own.
SharedProviderList ReadProviderList(const std::string& path, ProviderFileReport* report = nullptr);
// The list of a page that has not been given one: no entry.
const SharedProviderList& NoProviderList();

}  // namespace qv
