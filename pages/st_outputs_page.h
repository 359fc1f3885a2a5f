// CQVSTTab_InCondition: the "Управление выходами" tab of the ST model
// (dialog 222): the function of OUT1..OUT8.
#pragma once
#include <string>
#include <vector>

#include "pages/page.h"
#include "resources/st_pages_dialogs.h"

namespace qv {

class CQVSTTab_InCondition : public CQvPage {
 public:
  static constexpr int kDialogId = resources::kStOutputsPageDialog;
  static constexpr const char* kTabTitle = "Управление выходами";
  explicit CQVSTTab_InCondition(HWND parent = {});

  // A code of 10..15 leaves its combo without a selection.
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // A combo without a selection keeps its stored code; only Flags392 is written.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

 protected:
  BOOL OnInitDialog() override;
};

// The ten ST output functions, item index = code.
const std::vector<std::string>& StOutputFunctionNames();

}  // namespace qv
