// The ST model's rule list: 16 rules of an action, two arguments and four
// event references joined by clickable connectors.
#pragma once
#include "common/st_names_record.h"
#include "pages/page.h"
#include "pages/page_roles.h"
#include "resources/st_rule_pages.h"

namespace qv {

class CQVSTTab_FSMList : public CQvPage, public StNamesUserRole {
 public:
  static constexpr int kDialogId = resources::kStRuleListPage;
  static constexpr const char* kTabTitle = "Действия";
  explicit CQVSTTab_FSMList(HWND parent = {});

  // Arguments as stored, both unsigned; a code without an item leaves its
  // combo empty.
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // An empty combo keeps its stored code; false, nothing written, when an
  // argument does not fit 0..65535 or 0..4294967295.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  // Rebuilds every event list with the names, keeping each selection.
  void RefreshEventNames(const StNamesRecord& names);
  void RefreshStNames(const StNamesRecord& names) override { RefreshEventNames(names); }

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnConnectorClicked(int connector, int row);
};

}  // namespace qv
