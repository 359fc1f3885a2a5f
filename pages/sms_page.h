// What the two "SMS" pages share: the SMS-centre number, two report
// channels (number, format, periodic reports, input edges, minimum interval)
// and the handling of incoming SMS and of the replies. The twins differ only
// by the SmsModel they are built with.
#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "engine/profile.h"
#include "pages/page.h"
#include "pages/page_helpers.h"
#include "pages/page_roles.h"

namespace qv {

struct SmsModel {
  int inputs;        // IN1..IN5 or IN1..IN3 (the masks keep the others)
  bool llsGreysIn5;  // the LLS flag checks and greys the IN5 boxes, the IN5 icons ignore clicks
};

class CSmsPage : public CQvPage, public SmsInputModesRole {
 public:
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // False when a period does not fit its 16 bits (nothing of the SMS words
  // written yet, the channel numbers already) or when the SMS-centre number
  // is refused (the numbers and periods written, the masks and the settings
  // word not).
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  void SetCarried(const QVDRV_CarriedBits_t* carried) override;

  // input 0..4: the mode of IN1..IN5 (0 discrete, else pulse); -1: the LLS flag.
  void SetInputMode(int input, int value) override;

 protected:
  CSmsPage(int dialogId, const SmsModel& model, HWND parent);

  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

  // The hardware variant flags: the IN3 edge controls stay greyed while
  // either is set. Sends nothing.
  void SetVariant(int a, int b);

 private:
  void OnNumberChanged(int channel);
  void OnEdgeIconClicked(int channel, int input, bool rising);
  void OnIncomingClicked();
  void OnReplyClicked(bool toAll);
  void OnDestinationClicked(int box);
  void OnIntervalChanged(int channel);
  void OnIntervalFocusLost(int channel);

  // A channel's controls: all greyed while its number is empty; the period
  // edits follow their boxes, the edges the variant and LLS flags.
  void EnableChannel(int channel);
  // The reply controls by the incoming and reply choices.
  void ApplyReplyEnables();
  void UpdateNumberCaptions();
  // Icons by edge boxes and input modes, then WM_QV_PROFILE_CHANGED.
  void UpdateEdgeIcons();
  void ShowInterval(int channel);

  bool EdgeIconGreyed(int input) const { return input == 2 && (variantA_ != 0 || variantB_ != 0); }
  bool EdgeBoxGreyed(int input) const { return EdgeIconGreyed(input) || (input == 4 && In5ForLls()); }
  bool In5ForLls() const { return model_.llsGreysIn5 && lls_ != 0; }

  const SmsModel model_;
  std::atomic<int> modes_[5] = {0, 0, 0, 0, 0};
  std::atomic<int> lls_{0};
  std::atomic<int> variantA_{0};
  std::atomic<int> variantB_{0};

  // The SMS centre, channel 1 and channel 2 numbers as the last load showed
  // them: while an edit still shows its text, the stored bytes stay (an
  // invalid number shows as empty or "---"). Loads may run on a worker.
  mutable std::mutex loadedLock_;
  LoadedValue<BcdPhone> loadedNumbers_[3];
};

}  // namespace qv
