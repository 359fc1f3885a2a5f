// The number edits that every recording page has (AN deltas, course,
// counter, distance, period, minimum interval, speed): all read and checked
// before anything is written, then stored.
#pragma once
#include <mutex>

#include "engine/profile.h"
#include "pages/carried_controls.h"
#include "pages/page_helpers.h"
#include "pages/page_types.h"

namespace qv {

struct RecordingNumbers {
  long long an[3] = {};
  long long course = 0, counter = 0, distance = 0, period = 0, minInterval = 0;
  int speed = 0;
};

// What the load showed in the speed edit.
struct RecordingLoaded {
  LoadedSpeed speed;
};

// What the last load showed, for the save: loads may run on another thread.
class KeptRecordingLoaded {
 public:
  void Keep(const RecordingLoaded& loaded) {
    std::lock_guard<std::mutex> lock(lock_);
    loaded_ = loaded;
  }
  RecordingLoaded Get() const {
    std::lock_guard<std::mutex> lock(lock_);
    return loaded_;
  }

 private:
  mutable std::mutex lock_;
  RecordingLoaded loaded_;
};

// Shows the profile's numbers in the edits (the minimum-interval box with
// them); gives what the speed edit shows.
RecordingLoaded ShowRecordingNumbers(HWND page, const QVDRV_Profile_t& profile, int courseScale, double speedFactor);

// 0 when every edit fits its field, else the id of the first that does not.
// The course is shown as courseScale times its stored value, the speed in
// km/h of speedFactor per stored unit.
int ReadRecordingNumbers(HWND page, int courseScale, double speedFactor, const RecordingLoaded& loaded,
                         RecordingNumbers& numbers);
// Writes them into the profile; ZeroSpeed gets its marker 2.
void StoreRecordingNumbers(const RecordingNumbers& numbers, int courseScale, QVDRV_Profile_t& profile);

// The fields of those edits and of the minimum-interval box.
void AddRecordingNumberFields(CarriedControls& controls);

}  // namespace qv
