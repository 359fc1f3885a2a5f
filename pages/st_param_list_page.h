// The ST model's 32 parameters: type, argument text and user name.
#pragma once
#include <array>
#include <mutex>

#include "common/st_names_record.h"
#include "pages/page.h"
#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "resources/st_rule_pages.h"

namespace qv {

class CQVSTTab_ParamList : public CQvPage, public StNamesHolderRole {
 public:
  static constexpr int kDialogId = resources::kStParamListPage;
  static constexpr const char* kTabTitle = "Параметры";
  explicit CQVSTTab_ParamList(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // A row left as loaded keeps its stored word; false, nothing written, for
  // an argument text over 31 characters or an argument over 26 bits.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  // Name edits from and to the parameter names.
  void LoadStNames(const StNamesRecord& names) override;
  void SaveStNames(StNamesRecord& names) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  static constexpr int kRows = kStParamCount;
  struct LoadedRow {
    int type = 0;  // the item shown, -1 for none
    LoadedValue<StParam> word;
  };
  std::mutex loadedMutex_;
  std::array<LoadedRow, kRows> loaded_{};
};

}  // namespace qv
