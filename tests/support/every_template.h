// Every dialog template of the program, for the template sweeps: the dialog
// table's and the tab pages' of the page factory.
#pragma once
#include <algorithm>
#include <vector>

#include "pages/page_factory.h"
#include "platform/dialog_template.h"
#include "resources/dialogs.h"

namespace qv::test {

// The id of every template, ascending.
inline std::vector<int> EveryTemplateId() {
  std::vector<int> ids = resources::DialogIds();
  const std::vector<int> pages = PageIds();
  ids.insert(ids.end(), pages.begin(), pages.end());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The template of id, a tab page's or the dialog table's; null when none.
inline const platform::DialogTemplate* TemplateById(int id) {
  const platform::DialogTemplate* tpl = FindPageTemplate(id);
  return tpl ? tpl : resources::FindDialog(id);
}

}  // namespace qv::test
