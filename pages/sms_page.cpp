/*
 * Shows and edits the SMS settings of a profile: two channels, each with a number, input edges,
 * distance, period, format and interval, plus the SMS centre and the incoming and reply choices.
 * LoadFromProfile unpacks the profile into byte forms and fills the controls, and the handlers
 * bound in the constructor then keep greying, captions and icons in step. SaveToProfile starts
 * from the profile's present forms and replaces the bits the page edits, so the others survive.
 * The numbers remembered under loadedLock_ link load and save: an edit that still shows its loaded
 * text gives back the stored bytes.
 */
#include "pages/sms_page.h"

#include <cstdio>
#include <string>

#include "engine/profile_flags.h"
#include "engine/profile_phone.h"
#include "engine/profile_sms.h"
#include "pages/edge_icons.h"
#include "pages/page_controls.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "resources/sms_pages.h"

namespace qv {

using namespace platform;
using namespace resources::sms_page;

namespace {

constexpr long long kWordMax = 0xFFFF;
constexpr size_t kMaxTypedDigits = 15;  // of a number the user types
// The low 7 bits of settings form bytes 1 and 2, one byte per channel. It serves both as the mask
// and as the largest interval, 127.
constexpr uint8_t kIntervalBits = 0x7F;
// SmsCfg bits 7..17 have no place in the page's form; they stay as stored.
constexpr uint32_t kCfgBitsNotInForm = 0x0003FF80;

// Mask form byte 1.
constexpr uint8_t kIn5Rising = 0x01;
constexpr uint8_t kIn5Falling = 0x02;
constexpr uint8_t kPeriodOn = 0x04;
constexpr uint8_t kDistanceOn = 0x08;
// Settings form byte 0.
constexpr uint8_t kIncomingMask = 0x03;
constexpr int kReplyShift = 2;
constexpr uint8_t kReplyMask = 0x1C;
constexpr uint8_t kFormatBit[2] = {0x20, 0x40};

// Incoming modes 0 all, 1 only number 1, 2 (and 3) none; choices 0 none, 1 number 1, 2 all.
constexpr int kIncomingNone = 0;
constexpr int kIncomingNumber1 = 1;
constexpr int kIncomingAll = 2;
constexpr unsigned kIncomingModeNone = 2;
// Reply modes: 0 number 1 only, 1 all to number 1, 2 all to the sender, 3 both, 4 (and 5..7) none.
constexpr int kReplyNone = 0;
constexpr int kReplyNumber1 = 1;
constexpr int kReplyAll = 2;
constexpr unsigned kReplyModeNumber1Only = 0;
constexpr unsigned kReplyModeToNumber1 = 1;
constexpr unsigned kReplyModeToSender = 2;
constexpr unsigned kReplyModeToBoth = 3;
constexpr unsigned kReplyModeOff = 4;

// Index of the checked radio of a group, -1 when none is.
int Choice(HWND page, const int (&radios)[3]) {
  for (int i = 0; i < 3; ++i)
    if (IsChecked(page, radios[i])) return i;
  return -1;
}

// The radios are checked as a range of ids from radios[0] to radios[2], so the three ids must
// ascend. choice must be 0..2; the -1 that Choice can return must not be passed on.
void Choose(HWND page, const int (&radios)[3], int choice) {
  CheckRadioButton(page, radios[0], radios[2], radios[choice]);
}

std::string PhoneText(const BcdPhone& phone) {
  char text[kPhoneTextRoom] = {};
  BcdToPhone(text, phone);
  return text;
}

// PhoneToBcd, without the all-zero numbers that it takes but that read back
// as no number.
bool StorePhone(const std::string& text, BcdPhone& phone) {
  // An empty text has no digit other than 0 either, so it is let through first: "" means no
  // number, while "000" is refused.
  if (!text.empty() && text.find_first_not_of('0') == std::string::npos) return false;
  return PhoneToBcd(text.c_str(), phone);
}

// A destination number: the stored one while the edit shows it as loaded;
// a typed number that cannot be stored is refused.
bool SaveDestination(const std::string& text, const LoadedValue<BcdPhone>& loaded, BcdPhone& field) {
  // This test comes before the length check, so a stored 16-digit number, one digit longer than a
  // typed one may be, survives a save.
  if (ShowsLoaded(loaded, text)) {
    field = loaded.stored;
    return true;
  }
  if (text.size() > kMaxTypedDigits) return false;
  // The text that stands for an empty field becomes an empty string, so a user can clear a stored
  // number by it as well as by emptying the edit.
  return StorePhone(text == kEmptyFieldText ? std::string() : text, field);
}

bool Bit(uint8_t byte, uint8_t bit) { return (byte & bit) != 0; }

void SetBit(uint8_t& byte, uint8_t bit, bool on) { byte = static_cast<uint8_t>(on ? byte | bit : byte & ~bit); }

// Mask form byte and bit of an input's edge: IN1..IN4 in byte 0, IN5 in byte 1.
struct EdgeBit {
  int byte;
  uint8_t bit;
};

// input counts from 0. In byte 0 the rising edge has the even bit and the falling edge the odd one
// above it: input 2 gives bit 4 (0x10) and bit 5 (0x20). Input 4 would need bits 8 and 9, so it
// goes to byte 1, beside the period and distance flags.
EdgeBit EdgeOf(int input, bool rising) {
  if (input < 4) return {0, static_cast<uint8_t>(1u << (2 * input + (rising ? 0 : 1)))};
  return {1, rising ? kIn5Rising : kIn5Falling};
}

}  // namespace

// The handlers capture c, n and id by value, because the loop variables are gone when an event
// arrives. Edge controls are bound only up to model_.inputs, so a model with four inputs binds
// nothing for the fifth. The distance and period boxes rerun EnableChannel because each of them
// opens or greys its own edit.
CSmsPage::CSmsPage(int dialogId, const SmsModel& model, HWND parent) : CQvPage(dialogId, parent), model_(model) {
  for (int c = 0; c < 2; ++c) {
    OnCommand(kNumberEdit[c], EN_CHANGE, [this, c] { OnNumberChanged(c); });
    for (int id : {kDistanceBox[c], kPeriodBox[c]})
      OnClicked(id, [this, c] {
        EnableChannel(c);
        NotifyProfileChanged();
      });
    for (int n = 0; n < model_.inputs; ++n) {
      OnClicked(kRisingBox[c][n], [this] { UpdateEdgeIcons(); });
      OnClicked(kFallingBox[c][n], [this] { UpdateEdgeIcons(); });
      OnCommand(kRisingIcon[c][n], STN_CLICKED, [this, c, n] { OnEdgeIconClicked(c, n, true); });
      OnCommand(kFallingIcon[c][n], STN_CLICKED, [this, c, n] { OnEdgeIconClicked(c, n, false); });
    }
    OnCommand(kIntervalEdit[c], EN_CHANGE, [this, c] { OnIntervalChanged(c); });
    OnCommand(kIntervalEdit[c], EN_KILLFOCUS, [this, c] { OnIntervalFocusLost(c); });
    OnCommand(kFormatCombo[c], CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    for (int id : {kDistanceEdit[c], kPeriodEdit[c]}) OnCommand(id, EN_CHANGE, [this] { NotifyProfileChanged(); });
  }
  OnCommand(kCentreEdit, EN_CHANGE, [this] { NotifyProfileChanged(); });
  for (int id : kIncomingRadio) OnClicked(id, [this] { OnIncomingClicked(); });
  OnClicked(kReplyRadio[kReplyNone], [this] { OnReplyClicked(false); });
  OnClicked(kReplyRadio[kReplyNumber1], [this] { OnReplyClicked(false); });
  OnClicked(kReplyRadio[kReplyAll], [this] { OnReplyClicked(true); });
  for (int id : {kReplyToSenderBox, kReplyToNumber1Box}) OnClicked(id, [this, id] { OnDestinationClicked(id); });
}

BOOL CSmsPage::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  // Room for one digit more than a typed number may have, so that a longer
  // one is refused by the save instead of cut by the edit; a stored
  // 16-digit number shows whole.
  for (int id : {kNumberEdit[0], kNumberEdit[1], kCentreEdit}) EditLimitText(self, id, kMaxTypedDigits + 1);
  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < model_.inputs; ++n) {
      SetDlgItemToolTip(self, kRisingBox[c][n], kRisingEdgeText);
      SetDlgItemToolTip(self, kFallingBox[c][n], kFallingEdgeText);
    }
  }
  return TRUE;
}

// Works out one channel's greying afresh from the controls' present state, so it can be run again
// at no cost to the settings. Everything depends on the number edit; the distance and period edits
// also need their box's gate open, and the edge controls have their own tests for box and icon.
// Only an empty text counts as no number, so "---" keeps the channel open.
void CSmsPage::EnableChannel(int channel) {
  const HWND self = GetSafeHwnd();
  // A number the controller does not keep greys nothing: the channel's
  // settings it keeps stay open.
  const bool on = !GetDlgItemText(kNumberEdit[channel]).empty() || IsDlgItemHeld(self, kNumberEdit[channel]);
  for (int id : {kFormatCombo[channel], kDistanceBox[channel], kPeriodBox[channel], kIntervalEdit[channel]})
    EnableControl(self, id, on);
  EnableControl(self, kDistanceEdit[channel], on && GateOpen(self, kDistanceBox[channel]));
  EnableControl(self, kPeriodEdit[channel], on && GateOpen(self, kPeriodBox[channel]));
  for (int n = 0; n < model_.inputs; ++n) {
    EnableControl(self, kRisingBox[channel][n], on && !EdgeBoxGreyed(n));
    EnableControl(self, kFallingBox[channel][n], on && !EdgeBoxGreyed(n));
    EnableControl(self, kRisingIcon[channel][n], on && !EdgeIconGreyed(n));
    EnableControl(self, kFallingIcon[channel][n], on && !EdgeIconGreyed(n));
  }
}

// Greys the reply controls from the two radio groups without changing a check. With incoming
// "none" all five are greyed; with "number 1" the first two reply radios stay open; with "all" the
// third opens too, and the two destination boxes follow once it is chosen. It must therefore run
// after the radios are set.
void CSmsPage::ApplyReplyEnables() {
  const HWND self = GetSafeHwnd();
  const int incoming = Choice(self, kIncomingRadio);
  const int reply = Choice(self, kReplyRadio);
  // No choice yet (never loaded) leaves everything as "all SMS" does.
  const bool replies = incoming != kIncomingNone;
  const bool toAll = replies && incoming != kIncomingNumber1;
  EnableControl(self, kReplyRadio[kReplyNone], replies);
  EnableControl(self, kReplyRadio[kReplyNumber1], replies);
  EnableControl(self, kReplyRadio[kReplyAll], toAll);
  EnableControl(self, kReplyToSenderBox, toAll && reply == kReplyAll);
  EnableControl(self, kReplyToNumber1Box, toAll && reply == kReplyAll);
}

// Number 1 appears in four captions and number 2 in one, so a change of either edit rebuilds them
// all. A text that is not digits only, such as "---", blanks its channel's group caption and gives
// the other captions their wording without a number.
void CSmsPage::UpdateNumberCaptions() {
  const std::string number1 = GetDlgItemText(kNumberEdit[0]);
  const std::string number2 = GetDlgItemText(kNumberEdit[1]);
  const bool digits1 = IsDigitsOnly(number1);
  const bool digits2 = IsDigitsOnly(number2);
  SetDlgItemText(kChannelGroup[0], digits1 ? "SMS сообщения для номера +" + number1 : std::string());
  SetDlgItemText(kChannelGroup[1], digits2 ? "SMS сообщения для номера +" + number2 : std::string());
  SetDlgItemText(kIncomingRadio[kIncomingNumber1],
                 digits1 ? "Разрешить обработку SMS только с номера +" + number1 : "Разрешить обработку SMS");
  SetDlgItemText(kReplyRadio[kReplyNumber1],
                 digits1 ? "Отвечать на SMS только с номера +" + number1 : "Отвечать на SMS");
  SetDlgItemText(kReplyToNumber1Box, digits1 ? "Направлять ответы на номер +" + number1 : "Направлять ответы на номер");
}

// An icon takes its shape from the edge and from modes_, where any non-zero mode means a pulse,
// and its state from the box it stands for. It must run after either of them changes. It also
// reports a profile change, so its callers need not do so for the boxes they set.
void CSmsPage::UpdateEdgeIcons() {
  const HWND self = GetSafeHwnd();
  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < model_.inputs; ++n) {
      const bool pulse = modes_[n] != 0;
      SetDlgItemIcon(self, kRisingIcon[c][n], EdgeIcon(true, pulse, IsChecked(self, kRisingBox[c][n])));
      SetDlgItemIcon(self, kFallingIcon[c][n], EdgeIcon(false, pulse, IsChecked(self, kFallingBox[c][n])));
    }
  }
  NotifyProfileChanged();
}

void CSmsPage::ShowInterval(int channel) {
  char text[64];
  // The interval counts steps of five seconds: 12 is shown as 60. snprintf cuts a text that
  // outgrows the buffer instead of writing past it.
  std::snprintf(text, sizeof text, "x5 = %lld секунд", 5LL * TypedNumber(GetDlgItemText(kIntervalEdit[channel])));
  SetDlgItemText(kIntervalStatic[channel], text);
}

void CSmsPage::OnNumberChanged(int channel) {
  UpdateNumberCaptions();
  EnableChannel(channel);
  NotifyProfileChanged();
}

void CSmsPage::OnEdgeIconClicked(int channel, int input, bool rising) {
  // While IN5 serves the fuel sensor its ticks do not come from the user, so a click on the icon
  // must not toggle the box behind it.
  if (input == 4 && In5ForLls()) return;
  const HWND self = GetSafeHwnd();
  const int box = rising ? kRisingBox[channel][input] : kFallingBox[channel][input];
  // Setting a check from code raises no BN_CLICKED, so the box's own handler does not run and the
  // icons are updated by hand below.
  SetChecked(self, box, !IsChecked(self, box));
  UpdateEdgeIcons();
}

void CSmsPage::OnIncomingClicked() {
  const HWND self = GetSafeHwnd();
  // "Reply to all" is greyed while only number 1 is processed. Without this move it would stay
  // chosen though greyed, and the save would store it. It comes before ApplyReplyEnables, which
  // reads the reply choice.
  if (Choice(self, kIncomingRadio) == kIncomingNumber1 && Choice(self, kReplyRadio) == kReplyAll)
    Choose(self, kReplyRadio, kReplyNumber1);
  ApplyReplyEnables();
  NotifyProfileChanged();
}

void CSmsPage::OnReplyClicked(bool toAll) {
  const HWND self = GetSafeHwnd();
  ApplyReplyEnables();
  // One reply destination always stays chosen.
  if (toAll && !IsChecked(self, kReplyToSenderBox) && !IsChecked(self, kReplyToNumber1Box))
    SetChecked(self, kReplyToSenderBox, true);
  NotifyProfileChanged();
}

void CSmsPage::OnDestinationClicked(int box) {
  const HWND self = GetSafeHwnd();
  // Both boxes are clear only when the click has removed the last destination, so the same box is
  // ticked again. SaveToProfile relies on this: it would take two empty boxes for "to sender".
  if (!IsChecked(self, kReplyToSenderBox) && !IsChecked(self, kReplyToNumber1Box)) SetChecked(self, box, true);
  NotifyProfileChanged();
}

void CSmsPage::OnIntervalChanged(int channel) {
  ShowInterval(channel);
  NotifyProfileChanged();
}

// A 0 is replaced when the focus leaves and not on each change, so it does not disturb the user
// while typing. A stored 0 in an edit the user never enters stays 0, which the save accepts.
void CSmsPage::OnIntervalFocusLost(int channel) {
  if (TypedNumber(GetDlgItemText(kIntervalEdit[channel])) == 0) SetDlgItemText(kIntervalEdit[channel], "1");
  ShowInterval(channel);
}

// Inputs 0..4 set the mode of IN1..IN5, and -1 sets the fuel sensor value. The -1 branch returns
// early because UpdateEdgeIcons has already reported the change. Any other index stores nothing
// but still redraws and notifies.
void CSmsPage::SetInputMode(int input, int value) {
  if (input >= 0 && input < 5) {
    modes_[input] = value;
  } else if (input == -1) {
    lls_ = value;
    if (model_.llsGreysIn5) {
      const HWND self = GetSafeHwnd();
      for (int c = 0; c < 2; ++c) {
        // These ticks are for display: SaveToProfile skips the fifth input while In5ForLls()
        // holds, so the stored edge bits are not overwritten by them. A value of 0 unticks nothing
        // and only works out the greying again.
        if (value != 0) {
          SetChecked(self, kRisingBox[c][4], true);
          SetChecked(self, kFallingBox[c][4], true);
        }
        EnableChannel(c);
      }
    }
    UpdateEdgeIcons();
    return;
  }
  UpdateEdgeIcons();
  NotifyProfileChanged();
}

void CSmsPage::SetVariant(int a, int b) {
  // exchange stores the new value and returns the old one in a single step. Both calls stand
  // before the test, so a change of a cannot keep b from being stored.
  const bool aChanged = variantA_.exchange(a) != a;
  const bool bChanged = variantB_.exchange(b) != b;
  if (!aChanged && !bChanged) return;
  EnableChannel(0);
  EnableChannel(1);
}

// Setting an edit's text runs its change handler in the middle of the load, when other controls
// may still show the previous profile. The pass at the end therefore works out all greying,
// captions and icons again from the finished page; a control added here must be filled before it.
bool CSmsPage::LoadFromProfile(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  SmsMaskForm masks[2] = {};
  SmsCfgForm cfg{};
  QVDRV_Flags_t flags{};
  ProfileToSmsMask1(masks[0], profile);
  ProfileToSmsMask2(masks[1], profile);
  ProfileToSmsCfg(cfg, profile);
  ProfileToFlags(flags, profile);
  const int modes[5] = {flags.In1Mode, flags.In2Mode, flags.In3Mode, flags.In4Mode, flags.In5Mode};
  for (int n = 0; n < 5; ++n) modes_[n] = modes[n];

  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < model_.inputs; ++n) {
      const EdgeBit rising = EdgeOf(n, true);
      const EdgeBit falling = EdgeOf(n, false);
      SetChecked(self, kRisingBox[c][n], Bit(masks[c].Bytes[rising.byte], rising.bit));
      SetChecked(self, kFallingBox[c][n], Bit(masks[c].Bytes[falling.byte], falling.bit));
    }
    SetChecked(self, kDistanceBox[c], Bit(masks[c].Bytes[1], kDistanceOn));
    SetChecked(self, kPeriodBox[c], Bit(masks[c].Bytes[1], kPeriodOn));
    Select(self, kFormatCombo[c], Bit(cfg.Bytes[0], kFormatBit[c]) ? 1 : 0);
  }
  // The fields with a 1 belong to the distance edits and those with a 2 to the period edits; A is
  // the first channel and B the second. SaveToProfile uses the same pairing.
  SetDlgItemText(kDistanceEdit[0], std::to_string(profile.SmsPeriod1A));
  SetDlgItemText(kPeriodEdit[0], std::to_string(profile.SmsPeriod2A));
  SetDlgItemText(kDistanceEdit[1], std::to_string(profile.SmsPeriod1B));
  SetDlgItemText(kPeriodEdit[1], std::to_string(profile.SmsPeriod2B));
  SetDlgItemText(kIntervalEdit[0], std::to_string(cfg.Bytes[1] & kIntervalBits));
  SetDlgItemText(kIntervalEdit[1], std::to_string(cfg.Bytes[2] & kIntervalBits));

  // Byte 0 packs the incoming mode in bits 0..1, the reply mode in bits 2..4 and the two format
  // bits above them. For example 0x0D gives reply mode 0x0C >> 2 = 3, both destinations, and
  // incoming mode 1, number 1 only. Reply modes 4..7 reach the default and show as no replies.
  const unsigned replyMode = (cfg.Bytes[0] & kReplyMask) >> kReplyShift;
  int reply = kReplyNone;
  bool toNumber1 = false, toSender = false;
  switch (replyMode) {
    case kReplyModeNumber1Only: reply = kReplyNumber1; break;
    case kReplyModeToNumber1:
      reply = kReplyAll;
      toNumber1 = true;
      break;
    case kReplyModeToSender:
      reply = kReplyAll;
      toSender = true;
      break;
    case kReplyModeToBoth:
      reply = kReplyAll;
      toNumber1 = toSender = true;
      break;
    default: break;
  }
  Choose(self, kReplyRadio, reply);
  SetChecked(self, kReplyToNumber1Box, toNumber1);
  SetChecked(self, kReplyToSenderBox, toSender);
  const unsigned incomingMode = cfg.Bytes[0] & kIncomingMask;
  Choose(self, kIncomingRadio, incomingMode == 0 ? kIncomingAll : incomingMode == 1 ? kIncomingNumber1 : kIncomingNone);

  // Index 0 is the SMS centre, and 1 and 2 are the numbers of the two channels. loadedNumbers_
  // keeps this order, so channel c is found at c + 1 there, in the load and in the save.
  const BcdPhone* stored[3] = {&profile.Phone1, &profile.Phone2, &profile.Phone3};
  std::string texts[3];
  for (int i = 0; i < 3; ++i) texts[i] = PhoneText(*stored[i]);
  // Channel 1 shows no number as empty, the others as "---".
  texts[0] = PhoneOrPinText(texts[0]);
  texts[2] = PhoneOrPinText(texts[2]);
  {
    // The lock covers only the copying. It is released before the edits are set, because their
    // change handlers run inside that call and std::mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> lock(loadedLock_);
    for (int i = 0; i < 3; ++i) loadedNumbers_[i] = Loaded(*stored[i], texts[i]);
  }
  // An edit whose text changes runs its change handler.
  for (int i : {1, 2, 0}) {
    const int id = i == 0 ? kCentreEdit : kNumberEdit[i - 1];
    if (GetDlgItemText(id) != texts[i]) SetDlgItemText(id, texts[i]);
  }

  // The rules as their handlers run them, but a load changes no value: the
  // reply choice and a minimum interval of 0 stay as stored.
  ApplyReplyEnables();
  EnableChannel(0);
  EnableChannel(1);
  ShowInterval(0);
  ShowInterval(1);
  UpdateNumberCaptions();
  UpdateEdgeIcons();
  return true;
}

// A refused edit ends the save midway, when numbers and periods before it may already be in the
// profile; the masks and settings are written only at the very end. The profile is thus complete
// only when this returns true.
bool CSmsPage::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  SmsCfgForm cfg{};
  SmsMaskForm masks[2] = {};
  ProfileToSmsCfg(cfg, profile);
  ProfileToSmsMask1(masks[0], profile);
  ProfileToSmsMask2(masks[1], profile);

  for (int c = 0; c < 2; ++c) {
    for (int n = 0; n < model_.inputs; ++n) {
      // A fuel sensor on IN5 ticks and greys its boxes; the stored bits stay.
      if (n == 4 && In5ForLls()) continue;
      const EdgeBit rising = EdgeOf(n, true);
      const EdgeBit falling = EdgeOf(n, false);
      SetBit(masks[c].Bytes[rising.byte], rising.bit, IsChecked(self, kRisingBox[c][n]));
      SetBit(masks[c].Bytes[falling.byte], falling.bit, IsChecked(self, kFallingBox[c][n]));
    }
    SetBit(masks[c].Bytes[1], kPeriodOn, IsChecked(self, kPeriodBox[c]));
    SetBit(masks[c].Bytes[1], kDistanceOn, IsChecked(self, kDistanceBox[c]));
    const int format = Selection(self, kFormatCombo[c]);
    // A combo without a selection gives a negative index, and the stored format bit then stays.
    if (format >= 0) SetBit(cfg.Bytes[0], kFormatBit[c], format == 1);
  }

  // The remembered numbers are copied under the lock and compared after it, so the mutex is not
  // held while texts are read from the controls or an edit is refused.
  LoadedValue<BcdPhone> loaded[3];
  {
    std::lock_guard<std::mutex> lock(loadedLock_);
    for (int i = 0; i < 3; ++i) loaded[i] = loadedNumbers_[i];
  }
  if (!SaveDestination(GetDlgItemText(kNumberEdit[0]), loaded[1], profile.Phone2)) return Refuse(kNumberEdit[0]);
  if (!SaveDestination(GetDlgItemText(kNumberEdit[1]), loaded[2], profile.Phone3)) return Refuse(kNumberEdit[1]);

  // All four numbers are checked before the first is stored, so a refused one leaves the four
  // fields as they were. The order of periodEdits must match the assignments below.
  long long periods[4] = {};
  const int periodEdits[4] = {kDistanceEdit[0], kPeriodEdit[0], kDistanceEdit[1], kPeriodEdit[1]};
  for (int i = 0; i < 4; ++i)
    if (!TypedNumberIn(GetDlgItemText(periodEdits[i]), 0, kWordMax, periods[i])) return Refuse(periodEdits[i]);
  profile.SmsPeriod1A = static_cast<uint16_t>(periods[0]);
  profile.SmsPeriod2A = static_cast<uint16_t>(periods[1]);
  profile.SmsPeriod1B = static_cast<uint16_t>(periods[2]);
  profile.SmsPeriod2B = static_cast<uint16_t>(periods[3]);

  // An interval that does not fit its 7 bits is refused.
  for (int c = 0; c < 2; ++c) {
    long long interval = 0;
    if (!TypedNumberIn(GetDlgItemText(kIntervalEdit[c]), 0, kIntervalBits, interval)) return Refuse(kIntervalEdit[c]);
    // The byte's top bit is not part of the interval and is kept: a stored 0x85 with 10 typed
    // becomes 0x8A.
    cfg.Bytes[1 + c] = static_cast<uint8_t>((cfg.Bytes[1 + c] & ~kIntervalBits) | interval);
  }

  const int reply = Choice(self, kReplyRadio);
  // With no radio of the group checked, Choice gives -1 and the stored reply mode is left alone;
  // the incoming mode below is treated alike.
  if (reply >= 0) {
    unsigned mode = kReplyModeOff;
    if (reply == kReplyNumber1) {
      mode = kReplyModeNumber1Only;
    } else if (reply == kReplyAll) {
      const bool toNumber1 = IsChecked(self, kReplyToNumber1Box);
      const bool toSender = IsChecked(self, kReplyToSenderBox);
      mode = !toNumber1 ? kReplyModeToSender : toSender ? kReplyModeToBoth : kReplyModeToNumber1;
    }
    // "no replies" is mode 4 or any above: the stored one stays.
    const unsigned stored = (cfg.Bytes[0] & kReplyMask) >> kReplyShift;
    // With "none" chosen a stored 6 stays 6, while a stored 1 becomes 4. Any other choice replaces
    // the stored mode.
    if (mode != kReplyModeOff || stored < kReplyModeOff)
      cfg.Bytes[0] = static_cast<uint8_t>((cfg.Bytes[0] & ~kReplyMask) | mode << kReplyShift);
  }
  const int incoming = Choice(self, kIncomingRadio);
  if (incoming >= 0) {
    // Choices and modes run in opposite directions, so the choice cannot be stored as it is: "all"
    // is choice 2 but mode 0. With "none" chosen a stored 3 stays 3 and a stored 0 becomes 2.
    const unsigned mode = incoming == kIncomingAll ? 0 : incoming == kIncomingNumber1 ? 1 : kIncomingModeNone;
    // "none" is mode 2 or 3: the stored one stays.
    if (mode != kIncomingModeNone || (cfg.Bytes[0] & kIncomingMask) < kIncomingModeNone)
      cfg.Bytes[0] = static_cast<uint8_t>((cfg.Bytes[0] & ~kIncomingMask) | mode);
  }

  // The SMS centre: a digits-only text is the new number and may be refused;
  // any other text (such as "---") keeps the stored one.
  const std::string centre = GetDlgItemText(kCentreEdit);
  if (ShowsLoaded(loaded[0], centre)) {
    profile.Phone1 = loaded[0].stored;
  } else if (IsDigitsOnly(centre) && (centre.size() > kMaxTypedDigits || !StorePhone(centre, profile.Phone1))) {
    return Refuse(kCentreEdit);
  }

  // Taken before SmsCfgToProfile writes the word from the form, which has no place for bits 7..17;
  // they are put back from this copy afterwards.
  const uint32_t storedCfg = profile.SmsCfg;
  SmsMask1ToProfile(masks[0], profile);
  SmsMask2ToProfile(masks[1], profile);
  SmsCfgToProfile(cfg, profile);
  profile.SmsCfg = (profile.SmsCfg & ~kCfgBitsNotInForm) | (storedCfg & kCfgBitsNotInForm);
  return true;
}

// EnableChannel asks whether the number edit is held, so the greying of both channels is worked
// out again, after the base class has taken the new bits.
void CSmsPage::SetCarried(const QVDRV_CarriedBits_t* carried) {
  CQvPage::SetCarried(carried);
  EnableChannel(0);
  EnableChannel(1);
}

// Ties each control to the profile field it edits, and must agree with what SaveToProfile writes:
// Phone1 is the centre, so the first channel's number belongs to Phone2. Several controls may
// share a field, as all radios and reply boxes share SmsCfg. A new control needs an entry here as
// well as in load and save.
CarriedControls CSmsPage::CarriedFields() const {
  CarriedControls c;
  const FieldMark masks[2] = {QV_PROFILE_FIELD(SmsMask1), QV_PROFILE_FIELD(SmsMask2)};
  for (int ch = 0; ch < 2; ++ch) {
    // The edge icons toggle their boxes.
    for (int n = 0; n < model_.inputs; ++n)
      AddControls(c, {kRisingBox[ch][n], kFallingBox[ch][n], kRisingIcon[ch][n], kFallingIcon[ch][n]}, masks[ch]);
    AddControls(c, {kDistanceBox[ch], kPeriodBox[ch]}, masks[ch]);
    AddControls(c, {kFormatCombo[ch], kIntervalEdit[ch]}, QV_PROFILE_FIELD(SmsCfg));
  }
  AddControls(c, {kCentreEdit}, QV_PROFILE_FIELD(Phone1));
  AddControls(c, {kNumberEdit[0]}, QV_PROFILE_FIELD(Phone2));
  AddControls(c, {kNumberEdit[1]}, QV_PROFILE_FIELD(Phone3));
  AddControls(c, {kDistanceEdit[0]}, QV_PROFILE_FIELD(SmsPeriod1A));
  AddControls(c, {kPeriodEdit[0]}, QV_PROFILE_FIELD(SmsPeriod2A));
  AddControls(c, {kDistanceEdit[1]}, QV_PROFILE_FIELD(SmsPeriod1B));
  AddControls(c, {kPeriodEdit[1]}, QV_PROFILE_FIELD(SmsPeriod2B));
  AddControls(c,
              {kIncomingRadio[0], kIncomingRadio[1], kIncomingRadio[2], kReplyRadio[0], kReplyRadio[1], kReplyRadio[2],
               kReplyToSenderBox, kReplyToNumber1Box},
              QV_PROFILE_FIELD(SmsCfg));
  return c;
}

}  // namespace qv
