/*
 * Shows a profile's audio levels, automatic answering and call number, writes them back, and
 * passes test requests to NotifyWnd. A load remembers the number both as stored and as shown, and
 * StoreNumber compares the edit with that to leave an untouched number's bytes alone.
 * SaveToProfile works in stages: levels and ring count are checked before any write, then the
 * number, and the flags go in last.
 */
#include "pages/voice_page.h"

#include <algorithm>

#include "engine/profile_flags.h"
#include "engine/profile_phone.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/page_helpers.h"
#include "pages/voice_levels.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "resources/voice_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::voice_page;

namespace {

// The kind decides what the message's other argument is: a pointer to the number's text for a dial
// request, 0 or 1 for the input notice.
constexpr WPARAM kDialRequest = 1;
constexpr WPARAM kVoiceInputNotice = 2;
constexpr const char* kCallOnIn2 = "Разрешить исходящий вызов по сигналу IN2 на номер:";
constexpr const char* kCallOnIn3 = "Разрешить исходящий вызов по сигналу IN3 на номер:";

}  // namespace

CQV3Tab5_Sound::CQV3Tab5_Sound(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  OnCommand(kEchoModeCombo, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
  OnCommand(kNumberEdit, EN_CHANGE, [this] { NotifyProfileChanged(); });
  OnCommand(kNumberEdit, EN_KILLFOCUS, [this] { OnNumberKillFocus(); });
  // The slider sends this when the mouse lets go, so a drag gives one notice at its end instead of
  // one per step.
  for (int slider : {kSpeakerSlider, kMicSlider, kEchoSlider})
    OnNotify(slider, NM_RELEASEDCAPTURE, [this](const NMHDR&) { NotifyProfileChanged(); });
  OnClicked(kAutoAnswerCheck, [this] { NotifyProfileChanged(); });
  OnClicked(kCallOnInputCheck, [this] { OnCallOnInputClicked(); });
  OnClicked(kCallButton, [this] { OnCallClicked(); });
}

BOOL CQV3Tab5_Sound::OnInitDialog() {
  CQvPage::OnInitDialog();
  numberEdit_.SubclassDlgItem(kNumberEdit, this);
  numberEdit_.SetAllowedChars("0123456789+");
  return TRUE;
}

bool CQV3Tab5_Sound::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  SliderSetPos(self, kSpeakerSlider, profile.SpeakerLevel);
  Select(self, kEchoModeCombo, profile.EchoMode);
  SetChecked(self, kAutoAnswerCheck, profile.AnswerRing != 0);
  SliderSetPos(self, kEchoSlider, profile.EchoAttenuation);
  SliderSetPos(self, kMicSlider, profile.MicLevel);

  char digits[kPhoneTextRoom] = {};
  BcdToPhone(digits, profile.VoicePhone);
  std::string number = PhoneOrPinText(digits);
  // The plus is shown only in front of digits; a stored international mark without a number stays
  // invisible.
  if (digits[0] && profile.VoicePhoneIntl != 0) number = "+" + number;
  {
    // The number is remembered before the edit is filled, since SetDlgItemText raises EN_CHANGE at
    // once and a save made in answer must already compare with the new value.
    std::lock_guard<std::mutex> lock(loadedLock_);
    number_ = Loaded(VoiceNumber{profile.VoicePhone, profile.VoicePhoneIntl}, number);
  }
  SetDlgItemText(kNumberEdit, number);

  SetChecked(self, kCallOnInputCheck, flags.VoiceCallOnIn3 != 0);
  NotifyProfileChanged();
  EnableNumberEdit();
  // Setting a check box from code raises no click, so the load itself does what
  // OnCallOnInputClicked would do.
  SendTestRequest(kVoiceInputNotice, IsChecked(self, kCallOnInputCheck) ? 1 : 0);
  return true;
}

bool CQV3Tab5_Sound::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  VoiceLevels levels;
  // The levels go to a local first, so a refusal here leaves the profile's levels as they were.
  const int wideLevel = ReadVoiceLevels(self, profile, levels);
  // A ticked box keeps the ring count it was loaded with.
  const uint8_t rings = !IsChecked(self, kAutoAnswerCheck) ? 0 : profile.AnswerRing == 0 ? 1 : profile.AnswerRing;
  if (const int wide = wideLevel ? wideLevel : FirstUncarried({{kAutoAnswerCheck, rings, kRingBits}}))
    return Refuse(wide);
  StoreVoiceLevels(levels, profile);
  // With the box ticked, a stored count of 4 stays 4 and a stored 0 becomes 1; an unticked box
  // gives 0.
  profile.AnswerRing = rings;

  // StoreNumber must run first because it sets the international mark tested next. A mark kept
  // from the load can be larger than one bit: 2 is refused.
  if (!StoreNumber(profile) || FirstUncarried({{kNumberEdit, profile.VoicePhoneIntl, 1}})) return Refuse(kNumberEdit);
  flags.VoiceCallOnIn3 = IsChecked(self, kCallOnInputCheck) ? 1 : 0;
  FlagsToProfile(flags, profile);
  return true;
}

bool CQV3Tab5_Sound::StoreNumber(QVDRV_Profile_t& profile) const {
  std::string number = GetDlgItemText(kNumberEdit);
  LoadedValue<VoiceNumber> loaded;
  {
    // The loaded number is copied under the lock, so the comparison below works on one consistent
    // pair of stored and shown values.
    std::lock_guard<std::mutex> lock(loadedLock_);
    loaded = number_;
  }
  if (ShowsLoaded(loaded, number)) {
    profile.VoicePhone = loaded.stored.phone;
    profile.VoicePhoneIntl = loaded.stored.international;
    return true;
  }
  profile.VoicePhoneIntl = 0;
  if (!number.empty() && number[0] == '+') {
    profile.VoicePhoneIntl = 1;
    // Every plus goes, not just the leading one: "+12+3" is stored as 123 with the mark set.
    std::erase(number, '+');
  }
  if (number == kEmptyFieldText) return PhoneToBcd("", profile.VoicePhone);
  // Only a number that reads back as one ("000" does not).
  BcdPhone phone{};
  // Conversion goes to a local, so a refused text does not overwrite the stored digits.
  if (!PhoneToBcd(number.c_str(), phone)) return false;
  // Empty text skips the read-back test, because having no number is allowed.
  if (!number.empty() && !IsValidBcdPhone(phone)) return false;
  profile.VoicePhone = phone;
  return true;
}

void CQV3Tab5_Sound::SetModelOptions(int variantFlagA) {
  // The flag starts at 0, so a first call with 0 leaves the dialog's own caption in place.
  if (!Remember(variantFlagA_, variantFlagA)) return;
  SetDlgItemText(kCallOnInputCheck, variantFlagA_ ? kCallOnIn2 : kCallOnIn3);
}

void CQV3Tab5_Sound::EnableVoiceTests(bool flag) {
  // The echo mode combo picks this up only at the next EnableExtendedControls call.
  voiceTests_ = flag;
  EnableControl(GetSafeHwnd(), kCallButton, flag);
}

void CQV3Tab5_Sound::EnableExtendedControls(bool on) {
  extendedMode_ = on;
  EnableControl(GetSafeHwnd(), kEchoModeCombo, extendedMode_ && voiceTests_);
}

void CQV3Tab5_Sound::EnableCallButton(bool enable) { EnableControl(GetSafeHwnd(), kCallButton, enable); }

int CQV3Tab5_Sound::GetVolume() const {
  // Without the slider, as before the dialog is created, the volume counts as 0.
  return GetDlgItem(kSpeakerSlider) ? SliderGetPos(GetSafeHwnd(), kSpeakerSlider) : 0;
}

void CQV3Tab5_Sound::OnCallOnInputClicked() {
  EnableNumberEdit();
  NotifyProfileChanged();
  SendTestRequest(kVoiceInputNotice, IsChecked(GetSafeHwnd(), kCallOnInputCheck) ? 1 : 0);
}

void CQV3Tab5_Sound::OnCallClicked() {
  const std::string number = GetDlgItemText(kNumberEdit);
  // SendMessage returns only after the receiver is done, which keeps the local string alive for
  // it. A receiver that needs the number later must copy it.
  SendTestRequest(kDialRequest, reinterpret_cast<LPARAM>(number.c_str()));
}

void CQV3Tab5_Sound::OnNumberKillFocus() {
  const std::string text = GetDlgItemText(kNumberEdit);
  const std::string normal = NormalizeCallNumber(text);
  // Text already in normal form is not written again, which spares a needless EN_CHANGE and its
  // profile notice.
  if (normal != text) SetDlgItemText(kNumberEdit, normal);
}

void CQV3Tab5_Sound::EnableNumberEdit() {
  EnableControl(GetSafeHwnd(), kNumberEdit, IsChecked(GetSafeHwnd(), kCallOnInputCheck));
}

void CQV3Tab5_Sound::SendTestRequest(WPARAM kind, LPARAM argument) const {
  if (IsWindow(NotifyWnd)) SendMessage(NotifyWnd, WM_QV_TEST_REQUEST, kind, argument);
}

CarriedControls CQV3Tab5_Sound::CarriedFields() const {
  CarriedControls c;
  // The slider is tied to two fields because StoreVoiceLevels writes the volume to both.
  AddControls(c, {kSpeakerSlider}, Either({QV_PROFILE_FIELD(SpeakerLevel), QV_PROFILE_FIELD(AudioAux)}));
  AddControls(c, {kMicSlider}, QV_PROFILE_FIELD(MicLevel));
  AddControls(c, {kEchoSlider}, QV_PROFILE_FIELD(EchoAttenuation));
  AddControls(c, {kEchoModeCombo}, QV_PROFILE_FIELD(EchoMode));
  AddControls(c, {kAutoAnswerCheck}, QV_PROFILE_FIELD(AnswerRing));
  // Its "+" goes with the digits: without them it is no number.
  AddControls(c, {kNumberEdit}, QV_PROFILE_FIELD(VoicePhone));
  AddControls(c, {kCallOnInputCheck}, QV_FLAG_FIELD(VoiceCallOnIn3));
  return c;
}

}  // namespace qv
