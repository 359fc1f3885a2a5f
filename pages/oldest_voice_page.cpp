/*
 * Moves the voice settings between a profile and the dialog's controls. Loading fills the
 * controls, remembers the number and melody as loaded, and then runs the click handlers so that
 * the gated fields match their boxes. Saving goes through RunOnGuiThread and works in stages:
 * levels, melody and rings are checked together and stored, then the number, then the flags. A
 * refused number therefore leaves the earlier fields already changed in the profile. The two test
 * buttons don't touch the profile but send a request to NotifyWnd.
 */
#include "pages/oldest_voice_page.h"

#include <algorithm>

#include "engine/profile_flags.h"
#include "engine/profile_phone.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/voice_levels.h"
#include "pages/voice_page.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "resources/oldest_voice_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::oldest_voice_page;

namespace {

constexpr WPARAM kMelodyTestRequest = 0;
constexpr WPARAM kCallRequest = 1;
// A loaded melody code above this has no list item, so saving can keep it only through
// loadedMelody_.
constexpr int kMelodyItems = 10;

}  // namespace

CTab5_Sound::CTab5_Sound(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  for (int combo : {kRingsCombo, kMelodyCombo, kEchoModeCombo})
    OnCommand(combo, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
  OnCommand(kNumberEdit, EN_CHANGE, [this] { NotifyProfileChanged(); });
  OnCommand(kNumberEdit, EN_KILLFOCUS, [this] { OnNumberKillFocus(); });
  // A slider reports when the mouse releases it, not at each step of a drag.
  for (int slider : {kSpeakerSlider, kMicSlider, kEchoSlider})
    OnNotify(slider, NM_RELEASEDCAPTURE, [this](const NMHDR&) { NotifyProfileChanged(); });
  OnClicked(kMelodyCheck, [this] { OnMelodyClicked(); });
  OnClicked(kAutoAnswerCheck, [this] { OnAutoAnswerClicked(); });
  // The melody and auto-answer handlers notify by themselves, but this one only enables the edit,
  // so the notice is added here.
  OnClicked(kHangUpCallCheck, [this] {
    OnHangUpCallClicked();
    NotifyProfileChanged();  // the flag is a profile field like any other
  });
  OnClicked(kMelodyTestButton, [this] { OnMelodyTestClicked(); });
  OnClicked(kCallButton, [this] { OnCallClicked(); });
}

BOOL CTab5_Sound::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  for (int slider : {kMicSlider, kSpeakerSlider, kEchoSlider}) SliderSetRange(self, slider, 0, 7);
  numberEdit_.SubclassDlgItem(kNumberEdit, this);
  numberEdit_.SetAllowedChars("0123456789+");
  return TRUE;
}

bool CTab5_Sound::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  SliderSetPos(self, kSpeakerSlider, profile.SpeakerLevel);
  Select(self, kEchoModeCombo, profile.EchoMode);
  const int melody = profile.Melody;
  loadedMelody_ = profile.Melody;
  // Code 0 means no melody and code n is item n - 1: 3 selects item 2 and ticks the box, 0 unticks
  // it and shows item 0. Code 12 asks for item 11, which leaves the combo without a selection.
  Select(self, kMelodyCombo, melody != 0 ? melody - 1 : 0);
  SetChecked(self, kMelodyCheck, melody != 0);
  const int rings = profile.AnswerRing;
  Select(self, kRingsCombo, rings != 0 ? rings - 1 : 0);
  SetChecked(self, kAutoAnswerCheck, rings != 0);
  SliderSetPos(self, kEchoSlider, profile.EchoAttenuation);
  SliderSetPos(self, kMicSlider, profile.MicLevel);

  char digits[kPhoneTextRoom] = {};
  BcdToPhone(digits, profile.VoicePhone);
  std::string number = digits[0] == 0 ? kEmptyFieldText : digits;
  // The '+' is not among the BCD digits but comes from the flag: digits 123 with the flag set show
  // as "+123".
  if (digits[0] != 0 && profile.VoicePhoneIntl != 0) number = "+" + number;
  // Without a number the '+' flag has no meaning and is saved as 0.
  number_ = Loaded(VoiceNumber{profile.VoicePhone, digits[0] != 0 ? profile.VoicePhoneIntl : uint8_t{0}}, number);
  SetDlgItemText(kNumberEdit, number);

  SetChecked(self, kHangUpCallCheck, flags.VoiceCallOnIn3 != 0);
  // These run after the boxes are set because each handler reads its box; the first two also send
  // a change notice during the load.
  OnAutoAnswerClicked();
  OnMelodyClicked();
  OnHangUpCallClicked();
  return true;
}

bool CTab5_Sound::SaveToProfile(QVDRV_Profile_t& profile) {
  return RunOnGuiThread([&] { return SaveOnWindowThread(profile); });
}

bool CTab5_Sound::SaveOnWindowThread(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  // Starting from the profile's own flags preserves the flag fields this page does not edit when
  // they are written back.
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  VoiceLevels levels;
  const int wideLevel = ReadVoiceLevels(self, profile, levels);
  const int chosen = Selection(self, kMelodyCombo);
  uint8_t melody = 0;
  // Item 4 is stored as 5 and an unticked box as 0. A ticked box without a selection keeps a
  // loaded code above 10, otherwise it stores 0.
  if (IsChecked(self, kMelodyCheck) && chosen >= 0)
    melody = static_cast<uint8_t>(chosen + 1);
  else if (IsChecked(self, kMelodyCheck) && loadedMelody_ > kMelodyItems)
    melody = loadedMelody_;  // a melody the list has no item for
  // A ring count the list has no item for stays while the box is ticked.
  uint8_t rings = profile.AnswerRing;
  // Item 2 means 3 rings. With the box ticked but nothing selected, a stored 0 becomes 1, since 0
  // would read back as automatic answering switched off.
  if (!IsChecked(self, kAutoAnswerCheck))
    rings = 0;
  else if (Selection(self, kRingsCombo) >= 0)
    rings = static_cast<uint8_t>(Selection(self, kRingsCombo) + 1);
  else if (rings == 0)
    rings = 1;
  // Nothing has been written yet, so a value too wide for its field is refused with the profile
  // untouched. A refused level takes precedence over melody and rings.
  if (const int wide = wideLevel
                           ? wideLevel
                           : FirstUncarried({{kMelodyCombo, melody, kMelodyBits}, {kRingsCombo, rings, kRingBits}}))
    return Refuse(wide);
  StoreVoiceLevels(levels, profile);
  profile.Melody = melody;
  profile.AnswerRing = rings;
  // StoreNumber must run first: the second test looks at the international flag it has just
  // written.
  if (!StoreNumber(profile) || FirstUncarried({{kNumberEdit, profile.VoicePhoneIntl, 1}})) return Refuse(kNumberEdit);
  flags.VoiceCallOnIn3 = IsChecked(self, kHangUpCallCheck) ? 1 : 0;
  FlagsToProfile(flags, profile);
  return true;
}

bool CTab5_Sound::StoreNumber(QVDRV_Profile_t& profile) const {
  std::string number = GetDlgItemText(kNumberEdit);
  // Unchanged text puts the loaded bytes back as they were instead of encoding the digits again.
  if (ShowsLoaded(number_, number)) {
    profile.VoicePhone = number_.stored.phone;
    profile.VoicePhoneIntl = number_.stored.international;
    return true;
  }
  profile.VoicePhoneIntl = 0;
  // A leading '+' sets the flag and then every '+' is dropped, so "+12+3" becomes 123. Without a
  // leading one, the text goes to PhoneToBcd as typed.
  if (!number.empty() && number[0] == '+') {
    profile.VoicePhoneIntl = 1;
    std::erase(number, '+');
  }
  if (number == kEmptyFieldText) number.clear();
  // Only a number that reads back as one ("000" does not).
  BcdPhone phone{};
  if (!PhoneToBcd(number.c_str(), phone)) return false;
  if (!number.empty() && !IsValidBcdPhone(phone)) return false;
  profile.VoicePhone = phone;
  // A lone "+" has set the flag above but leaves no digits, so the flag is cleared again.
  if (number.empty()) profile.VoicePhoneIntl = 0;
  return true;
}

void CTab5_Sound::EnableExtendedControls(bool on) {
  extendedMode_ = on;
  EnableControl(GetSafeHwnd(), kEchoModeCombo, extendedMode_ && !noVoiceTests_);
}

void CTab5_Sound::EnableCallButton(bool enable) { EnableControl(GetSafeHwnd(), kCallButton, enable); }

void CTab5_Sound::EnableMelodyTestButton(bool enable) { EnableControl(GetSafeHwnd(), kMelodyTestButton, enable); }

int CTab5_Sound::GetVolume() const {
  return GetDlgItem(kSpeakerSlider) ? SliderGetPos(GetSafeHwnd(), kSpeakerSlider) : 0;
}

void CTab5_Sound::EnableVoiceTests(bool available) {
  // The echo-mode combo is not changed here; EnableExtendedControls reads this the next time it is
  // called.
  noVoiceTests_ = !available;
  const HWND self = GetSafeHwnd();
  EnableControl(self, kMelodyTestButton, available);
  EnableControl(self, kCallButton, available);
}

void CTab5_Sound::OnMelodyClicked() {
  NotifyProfileChanged();
  EnableControl(GetSafeHwnd(), kMelodyCombo, IsChecked(GetSafeHwnd(), kMelodyCheck));
}

void CTab5_Sound::OnAutoAnswerClicked() {
  NotifyProfileChanged();
  EnableControl(GetSafeHwnd(), kRingsCombo, IsChecked(GetSafeHwnd(), kAutoAnswerCheck));
}

void CTab5_Sound::OnHangUpCallClicked() {
  EnableControl(GetSafeHwnd(), kNumberEdit, IsChecked(GetSafeHwnd(), kHangUpCallCheck));
}

void CTab5_Sound::OnMelodyTestClicked() {
  const HWND self = GetSafeHwnd();
  // Packs two values into one number, volume in the hundreds: slider position 5 and item 2 give
  // 503. No selection (-1) gives 500.
  const int value = SliderGetPos(self, kSpeakerSlider) * 100 + Selection(self, kMelodyCombo) + 1;
  SendTestRequest(kMelodyTestRequest, value);
}

void CTab5_Sound::OnCallClicked() {
  // The text lives until the main dialog has handled the (sent) request.
  const std::string number = GetDlgItemText(kNumberEdit);
  SendTestRequest(kCallRequest, reinterpret_cast<LPARAM>(number.c_str()));
}

// Always written back, so the edit reports a change even when it stays.
void CTab5_Sound::OnNumberKillFocus() { SetDlgItemText(kNumberEdit, NormalizeCallNumber(GetDlgItemText(kNumberEdit))); }

// Without a valid NotifyWnd the request is dropped. SendMessage returns only after the receiver
// has handled it, which OnCallClicked relies on for its text pointer.
void CTab5_Sound::SendTestRequest(WPARAM kind, LPARAM argument) const {
  if (IsWindow(NotifyWnd)) SendMessage(NotifyWnd, WM_QV_TEST_REQUEST, kind, argument);
}

}  // namespace qv
