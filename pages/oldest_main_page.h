// CTab1_Main: the "Общие" page of the oldest model (dialog 132), with the SIM PIN.
#pragma once
#include <mutex>
#include <string>

#include "pages/main_page.h"
#include "resources/main_pages.h"

namespace qv {

class CTab1_Main : public CMainPage {
 public:
  static constexpr int kDialogId = resources::kOldestMainPage;
  static constexpr const char* kTabTitle = "Общие";

  explicit CTab1_Main(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // False only when a digits-only PIN does not fit; the flags are then not written.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string LoadedPinText() const;

  // What edit 1021 showed after the last load: while it still does, the
  // stored PIN word stays as it is. Loads may run on a worker thread.
  mutable std::mutex pinLock_;
  std::string loadedPinText_;
};

}  // namespace qv
