/*
 * Keeps the averaging lists and the IN5 list in step with the three fuel sensor boxes. When a
 * sensor takes over a list, the current choice moves to savedAn_ or savedIn5_ and an extra item is
 * appended, selected and locked; when the sensor goes, the item is removed and the choice
 * restored. Loading reuses the click handler for this, in the order clear, fill, check. Saving
 * takes the saved choice wherever a sensor covers the list, so the extra item never reaches the
 * profile.
 */
#include "pages/oldest_inputs_page.h"

#include <string>

#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "pages/input_records.h"
#include "pages/page_controls.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/oldest_inputs_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::oldest_inputs_page;

namespace {

// Both numbers are at once the index that identifies the extra item and the place where appending
// puts it. The lists must therefore hold exactly four and two entries of their own; adding an
// entry means changing the constant too.
constexpr int kAnLlsItem = 4;   // after the four averaging times
constexpr int kIn5LlsItem = 2;  // after the two input modes
constexpr const char* kIn5LlsText = "Датчик LLS";
// Input numbers sent with the same message run from 0 to 4, so -1 cannot be mistaken for one.
constexpr WPARAM kFuelSensorsChanged = static_cast<WPARAM>(-1);

std::string AnLlsText(int sensor) { return "LLS №" + std::to_string(sensor + 1); }

// The lists show 3 s first; the field holds 3 minus the item.
int AveragingItem(unsigned stored) { return 3 - static_cast<int>(stored); }

// A list without a selection keeps the stored value.
uint8_t ModeOf(int item, unsigned stored) { return item < 0 ? static_cast<uint8_t>(stored) : LowBits(item, 2); }
// Items 0 to 3 map back to 3 to 0. No selection (-1) or the LLS item (4) returns the stored value.
uint8_t AveragingOf(int item, unsigned stored) {
  return item < 0 || item > 3 ? static_cast<uint8_t>(stored) : LowBits(3 - item, 2);
}

}  // namespace

CTab6_InConfig::CTab6_InConfig(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  for (int sensor = 0; sensor < 3; ++sensor) OnClicked(kLlsCheck[sensor], [this, sensor] { OnLlsClicked(sensor); });
  for (int input = 0; input < 5; ++input)
    OnCommand(kInputCombo[input], CBN_SELCHANGE, [this, input] { OnInputModeChanged(input); });
  for (int combo : kAveragingCombo) OnCommand(combo, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
}

bool CTab6_InConfig::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  const auto [cfg, flags] = InputRecordsOf(profile);
  const auto clickAll = [this] {
    for (int sensor = 0; sensor < 3; ++sensor) OnLlsClicked(sensor);
  };
  // Takes away the LLS items of an earlier load.
  for (int check : kLlsCheck) SetChecked(self, check, false);
  // The lists must be free of LLS items before they are filled: with the extra item still in the
  // IN5 list, a stored mode of 2 would select it instead of leaving the list without a selection.
  clickAll();

  const unsigned modes[5] = {flags.In1Mode, flags.In2Mode, flags.In3Mode, flags.In4Mode, flags.In5Mode};
  for (int input = 0; input < 5; ++input) Select(self, kInputCombo[input], static_cast<int>(modes[input]));
  const unsigned averages[3] = {cfg.An1Average, cfg.An2Average, cfg.An3Average};
  for (int sensor = 0; sensor < 3; ++sensor) {
    Select(self, kAveragingCombo[sensor], AveragingItem(averages[sensor]));
    savedAn_[sensor] = Selection(self, kAveragingCombo[sensor]);
  }
  // Has to be set before the next pass, because UpdateIn5List selects savedIn5_ while no sensor is
  // checked and would bring back the choice of the previous profile.
  savedIn5_ = Selection(self, kInputCombo[4]);
  clickAll();

  const unsigned lls[3] = {flags.Lls1, flags.Lls2, flags.Lls3};
  // All three boxes are set before the handlers run, so AnyLls sees the final state from the first
  // call on.
  for (int sensor = 0; sensor < 3; ++sensor) SetChecked(self, kLlsCheck[sensor], lls[sensor] != 0);
  clickAll();
  return true;
}

bool CTab6_InConfig::SaveToProfile(QVDRV_Profile_t& profile) {
  return RunOnGuiThread([&] { return SaveOnWindowThread(profile); });
}

bool CTab6_InConfig::SaveOnWindowThread(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  auto [cfg, flags] = InputRecordsOf(profile);
  const bool lls[3] = {IsChecked(self, kLlsCheck[0]), IsChecked(self, kLlsCheck[1]), IsChecked(self, kLlsCheck[2])};
  flags.Lls1 = lls[0] ? 1 : 0;
  flags.Lls2 = lls[1] ? 1 : 0;
  flags.Lls3 = lls[2] ? 1 : 0;
  // A covered list shows item 4, so the choice beneath it is used. For example, a stored average
  // of 1 is item 2; with the sensor connected, savedAn_ holds 2 and saving gives 3 - 2 = 1 again.
  const auto anItem = [&](int sensor) {
    return lls[sensor] ? savedAn_[sensor] : Selection(self, kAveragingCombo[sensor]);
  };
  cfg.An1Average = AveragingOf(anItem(0), cfg.An1Average);
  cfg.An2Average = AveragingOf(anItem(1), cfg.An2Average);
  cfg.An3Average = AveragingOf(anItem(2), cfg.An3Average);
  // One sensor of the three is enough to cover IN5, unlike the averaging lists, which each follow
  // their own box.
  const int in5 = AnyLls() ? savedIn5_ : Selection(self, kInputCombo[4]);
  flags.In5Mode = ModeOf(in5, flags.In5Mode);
  flags.In1Mode = ModeOf(Selection(self, kInputCombo[0]), flags.In1Mode);
  flags.In2Mode = ModeOf(Selection(self, kInputCombo[1]), flags.In2Mode);
  flags.In3Mode = ModeOf(Selection(self, kInputCombo[2]), flags.In3Mode);
  flags.In4Mode = ModeOf(Selection(self, kInputCombo[3]), flags.In4Mode);
  StoreInputRecords(cfg, flags, profile);
  return true;
}

void CTab6_InConfig::OnLlsClicked(int sensor) {
  // Names no sensor: the receiver can ask IsLlsUsed, which already returns the new check state.
  // The lists are updated only after this call returns.
  if (IsWindow(NotifyWnd)) SendMessage(NotifyWnd, WM_QV_INPUT_MODE, kFuelSensorsChanged, 0);
  UpdateAnList(sensor);
  UpdateIn5List();
  NotifyProfileChanged();
}

void CTab6_InConfig::UpdateAnList(int sensor) {
  const HWND self = GetSafeHwnd();
  const int combo = kAveragingCombo[sensor];
  if (!IsChecked(self, kLlsCheck[sensor])) {
    // Acts only if the LLS item is selected, so repeated calls for an unchecked box change
    // nothing. Deleting the selected item leaves the list without a selection, hence the restore
    // right after it.
    if (Selection(self, combo) == kAnLlsItem) {
      ComboDeleteString(self, combo, kAnLlsItem);
      Select(self, combo, savedAn_[sensor]);
      EnableControl(self, combo, true);
    }
    return;
  }
  // A second call must stop here, or savedAn_ would be overwritten with 4 and another LLS item
  // appended.
  if (Selection(self, combo) == kAnLlsItem) return;
  savedAn_[sensor] = Selection(self, combo);
  ComboAddString(self, combo, AnLlsText(sensor));
  Select(self, combo, kAnLlsItem);
  EnableControl(self, combo, false);
}

void CTab6_InConfig::UpdateIn5List() {
  const HWND self = GetSafeHwnd();
  const int combo = kInputCombo[4];
  if (!AnyLls()) {
    if (ComboGetCount(self, combo) > kIn5LlsItem) ComboDeleteString(self, combo, kIn5LlsItem);
    // If savedIn5_ is -1, because the stored mode had no item, this leaves the list without a
    // selection again and ModeOf keeps the stored mode.
    Select(self, combo, savedIn5_);
    EnableControl(self, combo, true);
    return;
  }
  // Reached again when a second sensor is connected; going on would replace the saved IN5 mode
  // with the index of the LLS item.
  if (Selection(self, combo) == kIn5LlsItem) return;
  savedIn5_ = Selection(self, combo);
  ComboAddString(self, combo, kIn5LlsText);
  Select(self, combo, kIn5LlsItem);
  EnableControl(self, combo, false);
}

// Runs for choices made by the user; the LLS item is selected from code, which raises no
// CBN_SELCHANGE, so a takeover is reported only by OnLlsClicked.
void CTab6_InConfig::OnInputModeChanged(int input) {
  NotifyProfileChanged();
  if (IsWindow(NotifyWnd))
    SendMessage(NotifyWnd, WM_QV_INPUT_MODE, static_cast<WPARAM>(input), Selection(GetSafeHwnd(), kInputCombo[input]));
}

bool CTab6_InConfig::AnyLls() const {
  const HWND self = GetSafeHwnd();
  for (int check : kLlsCheck)
    if (IsChecked(self, check)) return true;
  return false;
}

int CTab6_InConfig::IsLlsUsed(int sensor) const {
  // Before the window exists, or for an index outside 0 to 2, the answer is 0, the same as for an
  // unchecked box.
  if (sensor < 0 || sensor > 2 || !GetSafeHwnd()) return 0;
  return static_cast<int>(IsDlgButtonChecked(kLlsCheck[sensor]));
}

}  // namespace qv
