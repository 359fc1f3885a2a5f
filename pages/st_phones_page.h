// CQVSTTab_Phones: the "Телефоны" tab of the ST model (dialog 226): the
// eight phone numbers and their names in the ST names.
#pragma once
#include <array>
#include <mutex>

#include "common/st_names_record.h"
#include "pages/page.h"
#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "resources/st_pages_dialogs.h"

namespace qv {

class CQVSTTab_Phones : public CQvPage, public StNamesHolderRole {
 public:
  static constexpr int kDialogId = resources::kStPhonesPageDialog;
  static constexpr const char* kTabTitle = "Телефоны";
  explicit CQVSTTab_Phones(HWND parent = {});

  // Bytes that are no valid number show an empty edit.
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // Numbers 1..8 in order; an edit that still shows what the load showed
  // keeps the loaded bytes; false at the first text that is no number (the
  // numbers before it stay stored).
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  void LoadStNames(const StNamesRecord& names) override;
  void SaveStNames(StNamesRecord& names) override;

 private:
  std::mutex loadedMutex_;
  std::array<LoadedValue<BcdPhone>, kStPhoneCount> loaded_{};
};

}  // namespace qv
