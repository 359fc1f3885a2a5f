/*
 * Three public fields mirror the dialog's controls. They fill the controls when the dialog opens,
 * and either button copies the controls back into them before it sends its request, so a request
 * carries what is on screen. Values the caller sets beforehand are thus the starting choices.
 */
#include "pages/sound_test_dialog.h"

#include "platform/combo.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/sound_test_template.h"
#include "resources/tool_dialogs.h"

namespace qv {

using namespace platform;

namespace {

constexpr WPARAM kMelodyTest = 0;
constexpr WPARAM kVoiceCall = 1;

}  // namespace

CSoundTestDlg::CSoundTestDlg(HWND parent) : CDialog(resources::SoundTestDialog(), parent) {
  OnClicked(resources::kSoundPlayButton, &CSoundTestDlg::OnBnClickedPlay);
  OnClicked(resources::kSoundCallButton, &CSoundTestDlg::OnBnClickedCall);
}

BOOL CSoundTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  DoDataExchange(false);
  return TRUE;
}

void CSoundTestDlg::DoDataExchange(bool saveAndValidate) {
  const HWND self = GetSafeHwnd();
  if (saveAndValidate) {
    volumeIndex = ComboGetCurSel(self, resources::kSoundVolumeCombo);
    melodyIndex = ComboGetCurSel(self, resources::kSoundMelodyCombo);
    phoneNumber = GetDlgItemText(resources::kSoundPhoneEdit);
  } else {
    ComboSetCurSel(self, resources::kSoundVolumeCombo, volumeIndex);
    ComboSetCurSel(self, resources::kSoundMelodyCombo, melodyIndex);
    SetDlgItemText(resources::kSoundPhoneEdit, phoneNumber);
  }
}

void CSoundTestDlg::OnBnClickedPlay() {
  DoDataExchange(true);
  // Two indexes share one number: volume 3 with melody 12 travels as 312. They can be told apart
  // only while the melody index stays within 0..99.
  SendTestRequest(kMelodyTest, static_cast<LPARAM>(volumeIndex) * 100 + melodyIndex);
}

void CSoundTestDlg::OnBnClickedCall() {
  DoDataExchange(true);
  SendTestRequest(kVoiceCall, reinterpret_cast<LPARAM>(phoneNumber.c_str()));
}

void CSoundTestDlg::SendTestRequest(WPARAM kind, LPARAM argument) {
  // The send has to block: a voice call passes a pointer into phoneNumber, whose text must stay
  // unchanged until the receiver returns.
  if (IsWindow(NotifyWnd)) SendMessage(NotifyWnd, WM_QV_TEST_REQUEST, kind, argument);
}

}  // namespace qv
