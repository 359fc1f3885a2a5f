// The ST events page: a tab control over two scrolling frames, events by
// time and events by parameter; every host call goes to both sub-pages.
#pragma once
#include "common/st_names_record.h"
#include "pages/page.h"
#include "pages/page_roles.h"
#include "pages/scroll_frame.h"
#include "pages/st_param_events_page.h"
#include "pages/st_time_events_page.h"
#include "resources/st_event_pages.h"

namespace qv {

class CQVSTTab_States : public CQvPage, public StNamesHolderRole, public StNamesUserRole {
 public:
  static constexpr int kDialogId = resources::kStEventsPage;
  static constexpr const char* kTabTitle = "Состояния";
  explicit CQVSTTab_States(HWND parent = {});
  ~CQVSTTab_States() override;

  void SetNotifyWnd(HWND wnd) override;
  // Fits both frames to the room under the titles of the tab control.
  void LayoutSubPages() override;
  platform::SIZE NeededSize() const override;
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  void LoadStNames(const StNamesRecord& names) override;
  void SaveStNames(StNamesRecord& names) override;
  void RefreshParamNames(const StNamesRecord& names);
  void RefreshStNames(const StNamesRecord& names) override { RefreshParamNames(names); }
  void SetCarried(const QVDRV_CarriedBits_t* carried) override;

  CQVSTTab_TimeEvents* TimeEvents() const;
  CQVSTTab_ParamEvents* ParamEvents() const;
  CScrollDlg* TimeFrame() const { return timeFrame_.get(); }
  CScrollDlg* ParamFrame() const { return paramFrame_.get(); }

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnTabChanged();
  HWND ShowRefusedControl() override;

  std::unique_ptr<CScrollDlg> timeFrame_;
  std::unique_ptr<CScrollDlg> paramFrame_;
  CScrollDlg* current_ = nullptr;
};

}  // namespace qv
