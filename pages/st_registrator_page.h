// CQVSTTab2_Registrator: the "Регистратор" tab of the ST model (dialog 216):
// recording triggers, AN1..AN3, counters, IN1..IN8 edges with their icons and
// the panic button input.
#pragma once
#include <atomic>

#include "pages/page.h"
#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "pages/recording_numbers.h"
#include "resources/st_recording_dialog.h"

namespace qv {

class CQVSTTab2_Registrator : public CQvPage, public ModelOptionsRole, public RecordingInputModesRole {
 public:
  static constexpr int kDialogId = resources::kStRecordingPage;
  static constexpr const char* kTabTitle = "Регистратор";
  explicit CQVSTTab2_Registrator(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  // False, the profile untouched, when a typed number does not fit its field.
  // The record-on boxes, the AN boxes and lists and the panic input are
  // greyed and never written: the ST layouts do not carry them.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Greys IN3 and the AN edits while set; switches the counter caption.
  void SetModelOptions(int variantFlagA);
  void SetModelOptions(int a, int) override { SetModelOptions(a); }
  // input 0..4: the mode of IN1..IN5; -1: a further flag; 5..7 nothing.
  void SetInputMode(int input, int mode) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  void OnMinIntervalClicked();
  void OnIconClicked(int box);
  // Icons of IN1..IN3, the panic notice, then WM_QV_PROFILE_CHANGED.
  void RefreshEdgeIcons();

  std::atomic<int> modes_[5] = {0, 0, 0, 0, 0};
  std::atomic<int> further_{0};
  std::atomic<int> variantA_{0};

  KeptRecordingLoaded loaded_;  // what the speed edit showed
};

}  // namespace qv
