// CQV3Tab5_Sound: the "Голосовая связь" tab of the GSM and ST models
// (dialog 187): audio levels, echo compensation, automatic answering, the
// outgoing call that an input triggers, and the test call, which the main
// dialog runs on WM_QV_TEST_REQUEST.
#pragma once
#include <mutex>
#include <string>

#include "common/call_number.h"
#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "pages/window_thread_page.h"
#include "platform/auto_edit.h"
#include "resources/voice_page_dialog.h"

namespace qv {

class CQV3Tab5_Sound : public CWindowThreadPage, public ModelOptionsRole, public VoicePageRole {
 public:
  static constexpr int kDialogId = resources::kVoicePageDialog;
  static constexpr const char* kTabTitle = "Голосовая связь";
  explicit CQV3Tab5_Sound(HWND parent = {});

  // False on a number that is neither "---", empty, nor 3..16 digits that
  // read back as a number; the levels are stored by then. A number left as
  // loaded keeps its stored bytes, also those that showed as "---".
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Names IN2 (flag set) or IN3 in the caption of the outgoing-call box.
  void SetModelOptions(int variantFlagA);
  void SetModelOptions(int a, int) override { SetModelOptions(a); }
  // The call button follows the flag; voice tests count as allowed until then.
  void EnableVoiceTests(bool flag) override;
  // The echo-mode combo is enabled in extended mode while voice tests are allowed.
  void EnableExtendedControls(bool on) override;
  // Button 1101 alone.
  void EnableCallButton(bool enable) override;
  // Position of the speaker slider: the volume of the melody test.
  int GetVolume() const override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  // The number and its '+' into the profile; false on a refused number.
  bool StoreNumber(QVDRV_Profile_t& profile) const;
  void OnCallOnInputClicked();
  void OnCallClicked();
  void OnNumberKillFocus();
  void EnableNumberEdit();
  void SendTestRequest(WPARAM kind, LPARAM argument) const;

  struct VoiceNumber {
    BcdPhone phone;
    uint8_t international;
  };

  platform::CAutoEdit numberEdit_;
  mutable std::mutex loadedLock_;    // loads may run on another thread
  LoadedValue<VoiceNumber> number_;  // kept while the edit shows it
  int variantFlagA_ = 0;
  bool extendedMode_ = false;
  bool voiceTests_ = true;
};

}  // namespace qv
