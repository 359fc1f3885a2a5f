// The ST model's 16 events by time: kind, start, duration and user name.
#pragma once
#include <array>
#include <mutex>

#include "common/st_names_record.h"
#include "engine/profile.h"
#include "pages/page.h"
#include "resources/st_event_pages.h"

namespace qv {

inline constexpr std::array<const char*, 17> kStTimeEventKindNames = {
    "Каждый час", "Каждый день", "Каждый ПН.", "Каждый ВТ.", "Каждый СР.",    "Каждый ЧТ.",
    "Каждый ПТ.", "Каждый СБ.",  "Каждый ВС.", "Кроме ПН.",  "Кроме ВТ.",     "Кроме СР.",
    "Кроме ЧТ.",  "Кроме ПТ.",   "Кроме СБ.",  "Кроме ВС.",  "Кроме СБ.-ВС.",
};

class CQVSTTab_TimeEvents : public CQvPage {
 public:
  static constexpr int kDialogId = resources::kStTimeEventsPage;
  static constexpr const char* kTabTitle = "По времени";
  explicit CQVSTTab_TimeEvents(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  void LoadStNames(const StNamesRecord& names);
  void SaveStNames(StNamesRecord& names);
  // Shows or hides the row's times and name by its kind; sets the formats.
  void UpdateTimeEventRow(int row);

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnKindChanged(int row);
  void OnTimeChanged(int row, bool start);

  // Each part of a loaded event (kind, start, duration) stays as stored
  // until the user changes its control: kinds without an item, times no
  // picker holds (a whole day, beyond a day) are never rewritten.
  std::mutex keptMutex_;
  std::array<bool, kStEventCount> startKept_{};
  std::array<bool, kStEventCount> durationKept_{};
  StTimeEvent keptEvents_[kStEventCount]{};
};

}  // namespace qv
