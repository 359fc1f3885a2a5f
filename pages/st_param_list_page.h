// The ST model's 32 parameters: type, argument text and user name.
#pragma once
#include "common/st_names_record.h"
#include "pages/page.h"

namespace qv {

class CQVSTTab_ParamList : public CQvPage {
 public:
  static constexpr int kDialogId = 221;
  static constexpr const char* kTabTitle = "Параметры";
  explicit CQVSTTab_ParamList(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  // Name edits from and to the parameter names.
  void LoadStNames(const StNamesRecord& names);
  void SaveStNames(StNamesRecord& names);

 protected:
  BOOL OnInitDialog() override;
};

}  // namespace qv
