// CTab5_Sound: the "Голосовая связь" tab of the oldest model (dialog 155):
// audio levels, echo suppression, the melody and automatic answering of an
// incoming call, the number the HANG UP button calls, and the melody and
// call tests, which the main dialog runs on WM_QV_TEST_REQUEST.
#pragma once
#include <string>

#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "pages/window_thread_page.h"
#include "platform/auto_edit.h"
#include "resources/oldest_voice_page_dialog.h"

namespace qv {

class CTab5_Sound : public CWindowThreadPage, public VoicePageRole {
 public:
  static constexpr int kDialogId = resources::kOldestVoicePageDialog;
  static constexpr const char* kTabTitle = "Голосовая связь";
  explicit CTab5_Sound(HWND parent = {});

  // False on a number that is neither "---", empty, nor 3..16 digits that
  // read back as a number; the levels are stored by then. A number left as
  // loaded keeps its stored bytes, and a melody the list cannot show is kept
  // while the list shows none.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // The echo-mode combo is enabled in extended mode unless voice tests were
  // last reported unavailable.
  void EnableExtendedControls(bool on) override;
  // Enables the melody test and call buttons.
  void EnableVoiceTests(bool available) override;
  // Buttons 1101 and 1100 alone.
  void EnableCallButton(bool enable) override;
  void EnableMelodyTestButton(bool enable) override;
  // Position of the speaker slider: the volume of the melody test.
  int GetVolume() const override;

 protected:
  BOOL OnInitDialog() override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  bool SaveOnWindowThread(QVDRV_Profile_t& profile);
  bool StoreNumber(QVDRV_Profile_t& profile) const;
  void OnMelodyClicked();
  void OnAutoAnswerClicked();
  void OnHangUpCallClicked();
  void OnMelodyTestClicked();
  void OnCallClicked();
  void OnNumberKillFocus();
  void SendTestRequest(WPARAM kind, LPARAM argument) const;

  struct VoiceNumber {
    BcdPhone phone;
    uint8_t international;
  };

  platform::CAutoEdit numberEdit_;
  LoadedValue<VoiceNumber> number_;  // kept while the edit shows it
  uint8_t loadedMelody_ = 0;         // what a melody list without selection keeps
  bool noVoiceTests_ = false;
  bool extendedMode_ = false;
};

}  // namespace qv
