/*
 * Keeps a page's controls in step with the recording settings of a profile. LoadFromProfile fills
 * the boxes, lists and edits, SaveToProfile checks the typed numbers first and then writes the
 * records back, and clicks in between bring the enables, icons and panic notice up to date and
 * notify the change. Input modes, the LLS flag and the two variant flags also arrive through
 * SetInputMode and SetVariant and are kept in atomics, which the enable and drawing methods read.
 * The model passed to the constructor decides which inputs and extra controls take part.
 */
#include "pages/registrator_page.h"

#include <string>

#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "pages/edge_icons.h"
#include "pages/input_records.h"
#include "pages/page_controls.h"
#include "pages/recording_numbers.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "resources/recording_pages.h"

namespace qv {

using namespace platform;
using namespace resources::recording_page;

namespace {

constexpr int kPanicInputs = 3;  // items 0..2 name an input, 3 none

// Stores value; true when it differs from what was kept.
bool Exchange(std::atomic<int>& kept, int value) { return kept.exchange(value) != value; }

}  // namespace

CRegistratorPage::CRegistratorPage(int dialogId, const RegistratorModel& model, HWND parent)
    : CQvPage(dialogId, parent), model_(model) {
  // These boxes gate other controls, so a click recomputes the enables before it notifies.
  for (int id : {kDistanceBox, kPeriodBox, kSpeedBox, kCourseBox, kCounterBox, kAnBox[0], kAnBox[1], kAnBox[2]})
    OnClicked(id, [this] { OnBoxClicked(); });
  OnClicked(kMinIntervalBox, [this] { OnMinIntervalClicked(); });
  for (int id : {kSpeedEdit, kZeroSpeedEdit, kCourseEdit, kDistanceEdit, kPeriodEdit, kMinIntervalEdit, kCounterEdit,
                 kAnEdit[0], kAnEdit[1], kAnEdit[2]})
    OnCommand(id, EN_CHANGE, [this] { NotifyProfileChanged(); });
  for (int id : kAnModeCombo) OnCommand(id, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
  // Edge handlers are bound only for the inputs the model has. The icon lambdas take n by value
  // because they run long after the loop has ended.
  for (int n = 0; n < model_.inputs; ++n) {
    OnClicked(kRisingBox[n], [this] { RefreshIcons(); });
    OnClicked(kFallingBox[n], [this] { RefreshIcons(); });
    OnCommand(kRisingIcon[n], STN_CLICKED, [this, n] { OnIconClicked(n, true); });
    OnCommand(kFallingIcon[n], STN_CLICKED, [this, n] { OnIconClicked(n, false); });
  }
  if (model_.panicAndCounters) {
    for (int id : kCounterResetBox) OnClicked(id, [this] { NotifyProfileChanged(); });
    OnCommand(kPanicCombo, CBN_SELCHANGE, [this] { OnPanicChosen(); });
  }
}

BOOL CRegistratorPage::OnInitDialog() {
  CQvPage::OnInitDialog();
  for (int n = 0; n < model_.inputs; ++n) {
    SetDlgItemToolTip(GetSafeHwnd(), kRisingBox[n], kRisingEdgeText);
    SetDlgItemToolTip(GetSafeHwnd(), kFallingBox[n], kFallingEdgeText);
  }
  // DrawIcons alone is called because RefreshIcons would also notify a profile change while the
  // page is only being opened.
  DrawIcons();
  if (model_.panicAndCounters) {
    SetDlgItemTextColor(GetSafeHwnd(), kPanicNotice, kWarningColor);
    // The list is filled before the notice is worked out, because the notice reads its selection.
    FillPanicCombo();
    ShowPanicNotice();
  }
  return TRUE;
}

// Works out every state afresh from the boxes and flags instead of switching single controls, so
// it can follow any change. The boxes and flags must already hold their new values when it runs.
void CRegistratorPage::ApplyEnables() {
  const HWND self = GetSafeHwnd();
  const auto follow = [&](int box, int control) { EnableControl(self, control, GateOpen(self, box)); };
  follow(kDistanceBox, kDistanceEdit);
  follow(kPeriodBox, kPeriodEdit);
  follow(kCourseBox, kCourseEdit);
  follow(kCounterBox, kCounterEdit);
  follow(kSpeedBox, kSpeedEdit);
  if (model_.zeroSpeedEdit) follow(kSpeedBox, kZeroSpeedEdit);
  follow(kMinIntervalBox, kMinIntervalEdit);
  for (int n = 0; n < 3; ++n) {
    // AN1 goes with flag a only, AN2 and AN3 with either flag.
    const bool greyed = n == 0 ? variantA_ != 0 : In3Greyed();
    // A greyed input's edit and list stay disabled even while its box is checked; the check itself
    // is left alone.
    const bool on = !greyed && GateOpen(self, kAnBox[n]);
    EnableControl(self, kAnBox[n], !greyed);
    EnableControl(self, kAnEdit[n], on);
    EnableControl(self, kAnModeCombo[n], on);
  }
  // The icons are disabled together with the boxes because a click on an icon toggles its box.
  if (model_.inputs >= 3) {
    for (int id : {kRisingBox[2], kFallingBox[2], kRisingIcon[2], kFallingIcon[2]})
      EnableControl(self, id, !In3Greyed());
  }
  // Only the boxes are greyed here. The IN5 icons stay enabled, which is why OnIconClicked has to
  // refuse input 4 itself.
  if (model_.llsGreysIn5 && model_.inputs >= 5) {
    EnableControl(self, kRisingBox[4], !In5Greyed());
    EnableControl(self, kFallingBox[4], !In5Greyed());
  }
}

// Draws without notifying, so SetVariant and OnInitDialog can use it where no profile value has
// changed.
void CRegistratorPage::DrawIcons() {
  const HWND self = GetSafeHwnd();
  for (int n = 0; n < model_.inputs; ++n) {
    // Any nonzero mode selects the pulse form, so modes 1 and 2 look the same.
    const bool pulse = modes_[n] != 0;
    // While flag b is set IN3 is not there: its icons show the unchecked forms.
    const bool absent = n == 2 && variantB_ != 0;
    SetDlgItemIcon(self, kRisingIcon[n],
                   absent ? resources::kIconRisingOff : EdgeIcon(true, pulse, IsChecked(self, kRisingBox[n])));
    SetDlgItemIcon(self, kFallingIcon[n],
                   absent ? resources::kIconFallingOff : EdgeIcon(false, pulse, IsChecked(self, kFallingBox[n])));
  }
}

void CRegistratorPage::ShowPanicNotice() {
  const HWND self = GetSafeHwnd();
  const int input = Selection(self, kPanicCombo);
  // Item 1, for example, raises the notice when both the rising and the falling box of IN2 are
  // clear. Item 3 or no selection hides it.
  const bool unrecorded = input >= 0 && input < kPanicInputs && !IsChecked(self, kRisingBox[input]) &&
                          !IsChecked(self, kFallingBox[input]);
  ShowControl(self, kPanicNotice, unrecorded);
}

void CRegistratorPage::RefreshIcons() {
  DrawIcons();
  if (model_.panicAndCounters) ShowPanicNotice();
  NotifyProfileChanged();
}

void CRegistratorPage::FillPanicCombo() {
  const HWND self = GetSafeHwnd();
  // The selection is taken before the reset empties the list. It stays valid afterwards because
  // the refill adds the same four positions.
  const int chosen = Selection(self, kPanicCombo);
  ComboResetContent(self, kPanicCombo);
  // While flag b is set, item 2 changes its text but is not left out: the item index is the stored
  // PanicInput value, and removing one would shift item 3 to 2.
  for (int item = 0; item < 4; ++item)
    ComboAddString(self, kPanicCombo, item == 2 && variantB_ != 0 ? "" : kPanicItems[item]);
  Select(self, kPanicCombo, chosen);
}

void CRegistratorPage::OnBoxClicked() {
  ApplyEnables();
  NotifyProfileChanged();
}

void CRegistratorPage::OnMinIntervalClicked() {
  ApplyEnables();
  // An unchecked box is saved as 0, so the edit shows that value at once.
  if (!IsChecked(GetSafeHwnd(), kMinIntervalBox)) SetDlgItemText(kMinIntervalEdit, "0");
  NotifyProfileChanged();
}

void CRegistratorPage::OnIconClicked(int input, bool rising) {
  // The IN5 edges belong to the fuel-level sensor while it is in use.
  if (input == 4 && In5Greyed()) return;
  const HWND self = GetSafeHwnd();
  const int box = rising ? kRisingBox[input] : kFallingBox[input];
  // This path does not pass through the box's own click handler, so RefreshIcons is called here to
  // redraw and notify.
  SetChecked(self, box, !IsChecked(self, box));
  RefreshIcons();
}

void CRegistratorPage::OnPanicChosen() {
  ShowPanicNotice();
  NotifyProfileChanged();
}

// An input outside -1..4 stores nothing, yet the icons are still refreshed and the change
// notified.
void CRegistratorPage::SetInputMode(int input, int mode) {
  if (input >= 0 && input < 5) {
    modes_[input] = mode;
  } else if (input == -1) {
    // Stored before ApplyEnables runs, because In5Greyed reads it. A nonzero flag ticks both IN5
    // boxes; going back to 0 enables them again but leaves the ticks.
    lls_ = mode;
    if (model_.llsGreysIn5) {
      if (mode != 0) {
        SetChecked(GetSafeHwnd(), kRisingBox[4], true);
        SetChecked(GetSafeHwnd(), kFallingBox[4], true);
      }
      ApplyEnables();
    }
  }
  RefreshIcons();
}

void CRegistratorPage::SetVariant(int a, int b) {
  // Both flags are exchanged in statements of their own: joined in one || expression, a change of
  // a would skip storing b.
  const bool aChanged = Exchange(variantA_, a);
  const bool bChanged = Exchange(variantB_, b);
  if (!aChanged && !bChanged) return;
  ApplyEnables();
  // The caption depends on either flag, while the list, icons and notice below depend on flag b
  // alone.
  SetDlgItemText(kCounterBox, In3Greyed() ? kTwoCountersCaption : model_.counterCaption);
  if (bChanged) {
    FillPanicCombo();
    DrawIcons();
    ShowPanicNotice();
  }
}

bool CRegistratorPage::LoadFromProfile(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  const auto [cfg, flags] = InputRecordsOf(profile);

  const bool anOn[3] = {cfg.An1Record != 0, cfg.An2Record != 0, cfg.An3Record != 0};
  const int anMode[3] = {cfg.An1ByChange, cfg.An2ByChange, cfg.An3ByChange};
  for (int n = 0; n < 3; ++n) {
    SetChecked(self, kAnBox[n], anOn[n]);
    Select(self, kAnModeCombo[n], anMode[n]);
  }
  // All five inputs are unpacked from the record, but only the first model_.inputs of them have
  // boxes to set.
  const bool rising[5] = {cfg.In1Rise != 0, cfg.In2Rise != 0, cfg.In3Rise != 0, cfg.In4Rise != 0, cfg.In5Rise != 0};
  const bool falling[5] = {cfg.In1Fall != 0, cfg.In2Fall != 0, cfg.In3Fall != 0, cfg.In4Fall != 0, cfg.In5Fall != 0};
  for (int n = 0; n < model_.inputs; ++n) {
    SetChecked(self, kRisingBox[n], rising[n]);
    SetChecked(self, kFallingBox[n], falling[n]);
  }
  SetChecked(self, kPeriodBox, cfg.RecPeriodOn != 0);
  SetChecked(self, kDistanceBox, cfg.RecDistanceOn != 0);
  SetChecked(self, kCourseBox, cfg.CourseDeltaOn != 0);
  SetChecked(self, kSpeedBox, cfg.SpeedDeltaOn != 0);
  SetChecked(self, kCounterBox, cfg.CounterDeltaOn != 0);
  const int modes[5] = {flags.In1Mode, flags.In2Mode, flags.In3Mode, flags.In4Mode, flags.In5Mode};
  for (int n = 0; n < 5; ++n) modes_[n] = modes[n];

  // Kept for SaveToProfile, which needs the text shown here to tell an untouched speed from a
  // typed one.
  loaded_.Keep(ShowRecordingNumbers(self, profile, model_.courseScale, model_.speedFactor));
  // The save does not read this edit back: StoreRecordingNumbers writes its fixed marker to
  // ZeroSpeed.
  if (model_.zeroSpeedEdit)
    SetDlgItemText(kZeroSpeedEdit, std::to_string(StoredSpeedToKmh(profile.ZeroSpeed, model_.speedFactor)));

  if (model_.panicAndCounters) {
    Select(self, kPanicCombo, flags.PanicInput);
    SetChecked(self, kCounterResetBox[0], flags.Counter1 != 0);
    SetChecked(self, kCounterResetBox[1], flags.Counter2 != 0);
    SetChecked(self, kCounterResetBox[2], flags.Counter3 != 0);
  }

  // The enables read the boxes, and the icons read modes_ and the edge boxes, so both steps come
  // after everything above is set.
  ApplyEnables();
  NotifyProfileChanged();
  RefreshIcons();
  return true;
}

bool CRegistratorPage::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  // Every number first: one that does not fit its field refuses the save
  // before anything is written.
  RecordingNumbers numbers;
  if (const int refused = ReadRecordingNumbers(self, model_.courseScale, model_.speedFactor, loaded_.Get(), numbers))
    return Refuse(refused);

  QVDRV_InputCfg_t cfg{};
  // The record starts from the profile's present values, so each field not assigned below goes
  // back as it was.
  ProfileToInputCfg(cfg, profile);
  cfg.An1Record = IsChecked(self, kAnBox[0]);
  cfg.An2Record = IsChecked(self, kAnBox[1]);
  cfg.An3Record = IsChecked(self, kAnBox[2]);
  // A list without a selection (never loaded) keeps its bit.
  if (Selection(self, kAnModeCombo[0]) >= 0) cfg.An1ByChange = LowBits(Selection(self, kAnModeCombo[0]), 1);
  if (Selection(self, kAnModeCombo[1]) >= 0) cfg.An2ByChange = LowBits(Selection(self, kAnModeCombo[1]), 1);
  if (Selection(self, kAnModeCombo[2]) >= 0) cfg.An3ByChange = LowBits(Selection(self, kAnModeCombo[2]), 1);
  const auto edge = [&](const int* boxes, int n) { return IsChecked(self, boxes[n]) ? 1 : 0; };
  cfg.In1Rise = edge(kRisingBox, 0);
  cfg.In1Fall = edge(kFallingBox, 0);
  cfg.In2Rise = edge(kRisingBox, 1);
  cfg.In2Fall = edge(kFallingBox, 1);
  cfg.In3Rise = edge(kRisingBox, 2);
  cfg.In3Fall = edge(kFallingBox, 2);
  // A three-input page has no IN4 and IN5 boxes, so their bits stay as read from the profile.
  if (model_.inputs >= 5) {
    cfg.In4Rise = edge(kRisingBox, 3);
    cfg.In4Fall = edge(kFallingBox, 3);
    // A fuel sensor on IN5 ticks and greys its boxes; the stored bits stay.
    if (!In5Greyed()) {
      cfg.In5Rise = edge(kRisingBox, 4);
      cfg.In5Fall = edge(kFallingBox, 4);
    }
  }
  cfg.RecPeriodOn = IsChecked(self, kPeriodBox);
  cfg.RecDistanceOn = IsChecked(self, kDistanceBox);
  cfg.CourseDeltaOn = IsChecked(self, kCourseBox);
  cfg.SpeedDeltaOn = IsChecked(self, kSpeedBox);
  cfg.CounterDeltaOn = IsChecked(self, kCounterBox);

  StoreRecordingNumbers(numbers, model_.courseScale, profile);

  if (model_.panicAndCounters) {
    QVDRV_Flags_t flags{};
    // The flags are read, changed and written back as a whole, because the same record holds the
    // input modes, which this page shows through its icons but does not edit.
    ProfileToFlags(flags, profile);
    // Items 0..3 fit the two bits kept here. With no selection the stored input stays.
    if (Selection(self, kPanicCombo) >= 0) flags.PanicInput = LowBits(Selection(self, kPanicCombo), 2);
    flags.Counter1 = IsChecked(self, kCounterResetBox[0]);
    flags.Counter2 = IsChecked(self, kCounterResetBox[1]);
    flags.Counter3 = IsChecked(self, kCounterResetBox[2]);
    FlagsToProfile(flags, profile);
  }
  // Up to here the input bits were changed only in cfg; this call puts them into the profile.
  InputCfgToProfile(cfg, profile);
  return true;
}

// The base class takes the new bits first, then the enables are worked out again.
void CRegistratorPage::SetCarried(const QVDRV_CarriedBits_t* carried) {
  CQvPage::SetCarried(carried);
  ApplyEnables();
}

// Pairs controls with the profile fields they edit. The pairs follow SaveToProfile, so a control
// that starts to save another field needs its pair here too.
CarriedControls CRegistratorPage::CarriedFields() const {
  CarriedControls c;
  AddRecordingNumberFields(c);
  const FieldMark anRecord[3] = {QV_INPUT_FIELD(An1Record), QV_INPUT_FIELD(An2Record), QV_INPUT_FIELD(An3Record)};
  const FieldMark anByChange[3] = {QV_INPUT_FIELD(An1ByChange), QV_INPUT_FIELD(An2ByChange),
                                   QV_INPUT_FIELD(An3ByChange)};
  for (int n = 0; n < 3; ++n) {
    AddControls(c, {kAnBox[n]}, anRecord[n]);
    AddControls(c, {kAnModeCombo[n]}, anByChange[n]);
  }
  // The edge icons toggle their boxes.
  const FieldMark rising[5] = {QV_INPUT_FIELD(In1Rise), QV_INPUT_FIELD(In2Rise), QV_INPUT_FIELD(In3Rise),
                               QV_INPUT_FIELD(In4Rise), QV_INPUT_FIELD(In5Rise)};
  const FieldMark falling[5] = {QV_INPUT_FIELD(In1Fall), QV_INPUT_FIELD(In2Fall), QV_INPUT_FIELD(In3Fall),
                                QV_INPUT_FIELD(In4Fall), QV_INPUT_FIELD(In5Fall)};
  // Only inputs with boxes on this page are listed; a three-input page makes no entry for IN4 and
  // IN5.
  for (int n = 0; n < model_.inputs; ++n) {
    AddControls(c, {kRisingBox[n], kRisingIcon[n]}, rising[n]);
    AddControls(c, {kFallingBox[n], kFallingIcon[n]}, falling[n]);
  }
  AddControls(c, {kPeriodBox}, QV_INPUT_FIELD(RecPeriodOn));
  AddControls(c, {kDistanceBox}, QV_INPUT_FIELD(RecDistanceOn));
  AddControls(c, {kCourseBox}, QV_INPUT_FIELD(CourseDeltaOn));
  AddControls(c, {kSpeedBox}, QV_INPUT_FIELD(SpeedDeltaOn));
  AddControls(c, {kCounterBox}, QV_INPUT_FIELD(CounterDeltaOn));
  // Same condition as in the load and the save, so these flag fields are listed only where the
  // page edits them.
  if (model_.panicAndCounters) {
    AddControls(c, {kPanicCombo}, QV_FLAG_FIELD(PanicInput));
    AddControls(c, {kCounterResetBox[0]}, QV_FLAG_FIELD(Counter1));
    AddControls(c, {kCounterResetBox[1]}, QV_FLAG_FIELD(Counter2));
    AddControls(c, {kCounterResetBox[2]}, QV_FLAG_FIELD(Counter3));
  }
  return c;
}

}  // namespace qv
