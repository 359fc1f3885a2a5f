// What the two "Регистратор" pages share: when the controller records a
// report (speed, course, distance, period, minimum interval, counter, AN1..AN3
// levels, input edges) and the edge icons by input mode. The twins differ
// only by the RegistratorModel they are built with.
#pragma once
#include <atomic>

#include "pages/page.h"
#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "pages/recording_numbers.h"

namespace qv {

struct RegistratorModel {
  int inputs;                  // IN1..IN5 or IN1..IN3
  double speedFactor;          // km/h per stored unit
  int courseScale;             // shown = stored x courseScale
  const char* counterCaption;  // of box 1022
  bool zeroSpeedEdit;          // the hidden 1009 follows 1008
  bool panicAndCounters;       // 1223, 1264, 1026, 1033, 1034
  bool llsGreysIn5;            // the LLS flag checks and greys the IN5 boxes
};

class CRegistratorPage : public CQvPage, public RecordingInputModesRole {
 public:
  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // False, the profile untouched, when a typed number does not fit its field.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  void SetCarried(const QVDRV_CarriedBits_t* carried) override;

  // input 0..4: the mode of IN1..IN5 (0 discrete, else pulse); -1: the LLS
  // flag. Refreshes the icons, which notifies.
  void SetInputMode(int input, int mode) override;

 protected:
  CRegistratorPage(int dialogId, const RegistratorModel& model, HWND parent);

  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

  // The hardware variant flags: a control stays greyed while any flag that
  // greys it is set.
  void SetVariant(int a, int b);

 private:
  void OnBoxClicked();
  void OnMinIntervalClicked();
  void OnIconClicked(int input, bool rising);
  void OnPanicChosen();
  // Every enable state from the boxes, the variant flags and the LLS flag.
  void ApplyEnables();
  void DrawIcons();
  void ShowPanicNotice();
  // Icons, panic notice, then WM_QV_PROFILE_CHANGED.
  void RefreshIcons();
  void FillPanicCombo();

  bool In3Greyed() const { return variantA_ != 0 || variantB_ != 0; }
  bool In5Greyed() const { return model_.llsGreysIn5 && lls_ != 0; }

  const RegistratorModel model_;
  std::atomic<int> modes_[5] = {0, 0, 0, 0, 0};
  std::atomic<int> lls_{0};
  std::atomic<int> variantA_{0};
  std::atomic<int> variantB_{0};

  // What the last load showed in the speed and minimum-interval edits: while
  // they still show it, the stored values stay. Loads may run on a worker.
  KeptRecordingLoaded loaded_;  // what the speed edit showed
};

}  // namespace qv
