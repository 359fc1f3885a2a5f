// The ST model's 16 events by parameter: parameter, condition, value,
// hysteresis and user name; "..." renames the row's parameter.
#pragma once
#include <mutex>

#include "common/st_names_record.h"
#include "engine/profile_st_tables.h"
#include "pages/page.h"
#include "resources/st_event_pages.h"

namespace qv {

class CQVSTTab_ParamEvents : public CQvPage {
 public:
  static constexpr int kDialogId = resources::kStParamEventsPage;
  static constexpr const char* kTabTitle = "По параметрам";
  explicit CQVSTTab_ParamEvents(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  void LoadStNames(const StNamesRecord& names);
  void SaveStNames(StNamesRecord& names);
  // Keeps the names and rebuilds every parameter list, keeping each selection.
  void RefreshParamNames(const StNamesRecord& names);
  // The "..." button of row 0..15.
  void EditParam(int row);

 protected:
  BOOL OnInitDialog() override;

 private:
  std::mutex copiesMutex_;  // loads and name updates may run on other threads
  StParamListView params_{};
  StNamesRecord names_;
};

}  // namespace qv
