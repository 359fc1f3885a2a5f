/*
 * Moves recording triggers, their numbers and two edge bits for each of eight inputs between the
 * profile and the dialog, and draws edge icons for the first three inputs. A load sets the boxes
 * and the input modes first, then lets RefreshEdgeIcons derive the icons and the panic notice from
 * them; edge clicks and mode changes end in the same method. A save writes less than a load shows:
 * the checked numbers and the one word with the edges. Modes and the variant flag are kept in
 * atomics, and the numbers as shown are remembered for the next save.
 */
#include "pages/st_registrator_page.h"

#include <cstdint>
#include <string>

#include "common/debug_trace.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "pages/edge_icons.h"
#include "pages/input_records.h"
#include "pages/page_controls.h"
#include "pages/recording_numbers.h"
#include "pages/st_kept_values.h"
#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "resources/st_recording_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::recording_page;
namespace st = resources::st_recording_page;

namespace {

// The load, the check and the store must all use the same scale, or a save without edits would
// change the course value.
constexpr int kCourseScale = 2;
constexpr int kPanicInputs = 3;  // items 0..2 name an input, 3 none

// Bits 2n (rising) and 2n + 1 (falling) of the edge mask, one field per input.
int EdgesOf(const QVDRV_InputCfg_t& c, int n) {
  // The array gives indexed access to eight separately named fields; n must be 0..7.
  const int edges[8] = {c.StIn1Edges, c.StIn2Edges, c.StIn3Edges, c.StIn4Edges,
                        c.StIn5Edges, c.StIn6Edges, c.StIn7Edges, c.StIn8Edges};
  return edges[n];
}

void SetEdges(QVDRV_InputCfg_t& c, int n, int v) {
  // Keeps two bits: 0 is no edge, 1 rising, 2 falling, 3 both.
  const uint8_t b = static_cast<uint8_t>(v & 3);
  switch (n) {
    case 0: c.StIn1Edges = b; break;
    case 1: c.StIn2Edges = b; break;
    case 2: c.StIn3Edges = b; break;
    case 3: c.StIn4Edges = b; break;
    case 4: c.StIn5Edges = b; break;
    case 5: c.StIn6Edges = b; break;
    case 6: c.StIn7Edges = b; break;
    default: c.StIn8Edges = b; break;
  }
}

// The combo lists "изменение" first: index 0 is a change (engine 1).
int AnModeIndex(int byChange) { return byChange ? 0 : 1; }

}  // namespace

CQVSTTab2_Registrator::CQVSTTab2_Registrator(HWND parent) : CQvPage(kDialogId, parent) {
  OnClicked(kMinIntervalBox, [this] { OnMinIntervalClicked(); });
  for (int id : {kSpeedEdit, kCourseEdit, kDistanceEdit, kPeriodEdit, kMinIntervalEdit, kAnEdit[0], kAnEdit[1],
                 kAnEdit[2], kCounterEdit})
    OnCommand(id, EN_CHANGE, [this] { NotifyProfileChanged(); });
  // Every edge box refreshes the icons and the notice, and marks the profile.
  for (int n = 0; n < 8; ++n) {
    OnClicked(st::kFallingBox[n], [this] { RefreshEdgeIcons(); });
    OnClicked(st::kRisingBox[n], [this] { RefreshEdgeIcons(); });
  }
  for (int n = 0; n < 8; ++n) {
    // The upper icon toggles the falling box and the lower one the rising box, the same pairing
    // that RefreshEdgeIcons draws. The ids are captured by value because the loop ends before any
    // click.
    const int falling = st::kFallingBox[n], rising = st::kRisingBox[n];
    OnCommand(st::kUpperIcon[n], STN_CLICKED, [this, falling] { OnIconClicked(falling); });
    OnCommand(st::kLowerIcon[n], STN_CLICKED, [this, rising] { OnIconClicked(rising); });
  }
}

BOOL CQVSTTab2_Registrator::OnInitDialog() {
  CQvPage::OnInitDialog();
  for (int n = 0; n < 8; ++n) {
    SetDlgItemToolTip(GetSafeHwnd(), st::kRisingBox[n], kRisingEdgeText);
    SetDlgItemToolTip(GetSafeHwnd(), st::kFallingBox[n], kFallingEdgeText);
  }
  SetDlgItemTextColor(GetSafeHwnd(), kPanicNotice, kWarningColor);
  // Draws the icons and settles the notice for the initial state, before any profile is loaded.
  RefreshEdgeIcons();
  return TRUE;
}

// Pairs controls with functions that set, in a profile, the fields those controls stand for. A
// control missing here has no field declared for it, so a new control that shows a profile field
// needs an entry.
CarriedControls CQVSTTab2_Registrator::CarriedFields() const {
  CarriedControls c;
  AddRecordingNumberFields(c);
  for (int n = 0; n < 8; ++n) {
    // The value 3 sets both edge bits, so one mark serves the rising and the falling box of an
    // input. n is captured by value since the function outlives the loop pass.
    const FieldMark edges = [n](QVDRV_Profile_t& p) {
      QVDRV_InputCfg_t cfg{};
      SetEdges(cfg, n, 3);
      InputCfgToProfile(cfg, p);
    };
    AddControls(c, {st::kRisingBox[n], st::kFallingBox[n]}, edges);
    // RefreshEdgeIcons draws icons for inputs 0..2 only, so only those share the mark of their
    // boxes.
    if (n < 3) AddControls(c, {st::kUpperIcon[n], st::kLowerIcon[n]}, edges);
  }
  AddControls(c, {kDistanceBox}, QV_INPUT_FIELD(RecDistanceOn));
  AddControls(c, {kPeriodBox}, QV_INPUT_FIELD(RecPeriodOn));
  AddControls(c, {kSpeedBox}, QV_INPUT_FIELD(SpeedDeltaOn));
  AddControls(c, {kCourseBox}, QV_INPUT_FIELD(CourseDeltaOn));
  AddControls(c, {kCounterBox}, QV_INPUT_FIELD(CounterDeltaOn));
  // The record bit and the mode are marked together, which gives the box and its list the same
  // mark.
  AddControls(c, {kAnBox[0], kAnModeCombo[0]},
              InputCfgField([](QVDRV_InputCfg_t& f) { f.An1Record = f.An1ByChange = 1; }));
  AddControls(c, {kAnBox[1], kAnModeCombo[1]},
              InputCfgField([](QVDRV_InputCfg_t& f) { f.An2Record = f.An2ByChange = 1; }));
  AddControls(c, {kAnBox[2], kAnModeCombo[2]},
              InputCfgField([](QVDRV_InputCfg_t& f) { f.An3Record = f.An3ByChange = 1; }));
  AddControls(c, {kPanicCombo}, QV_FLAG_FIELD(PanicInput));
  return c;
}

void CQVSTTab2_Registrator::OnMinIntervalClicked() {
  NotifyProfileChanged();
  const bool on = IsChecked(GetSafeHwnd(), kMinIntervalBox);
  EnableControl(GetSafeHwnd(), kMinIntervalEdit, on);
  // Unticking replaces the typed number at once; ticking the box again opens the edit with 0, not
  // with the former number.
  if (!on) SetDlgItemText(kMinIntervalEdit, "0");
}

void CQVSTTab2_Registrator::OnIconClicked(int box) {
  // Setting a check from code raises no click message, so the refresh that a real click would
  // trigger has to be called here.
  SetChecked(GetSafeHwnd(), box, !IsChecked(GetSafeHwnd(), box));
  RefreshEdgeIcons();
}

void CQVSTTab2_Registrator::RefreshEdgeIcons() {
  const HWND self = GetSafeHwnd();
  for (int n = 0; n < 3; ++n) {
    // Any non-zero mode selects the pulse form of both icons.
    const bool pulse = modes_[n] != 0;
    SetDlgItemIcon(self, st::kUpperIcon[n], EdgeIcon(false, pulse, IsChecked(self, st::kFallingBox[n])));
    SetDlgItemIcon(self, st::kLowerIcon[n], EdgeIcon(true, pulse, IsChecked(self, st::kRisingBox[n])));
  }
  // The index is limited to 0..2 before it picks the boxes, since -1 means no selection and 3
  // names no input. With item 1 selected, the notice appears while both boxes at index 1 are clear
  // and goes when either is ticked.
  const int input = Selection(self, kPanicCombo);
  const bool unrecorded = input >= 0 && input < kPanicInputs && !IsChecked(self, st::kRisingBox[input]) &&
                          !IsChecked(self, st::kFallingBox[input]);
  ShowControl(self, kPanicNotice, unrecorded);
  NotifyProfileChanged();
}

void CQVSTTab2_Registrator::SetInputMode(int input, int mode) {
  // The range test guards the array. An input outside -1..4 stores no mode, though the refresh
  // below still runs.
  if (input >= 0 && input < 5)
    modes_[input] = mode;
  else if (input == -1)
    further_ = mode;
  RefreshEdgeIcons();
  if (input != -1) NotifyProfileChanged();
}

void CQVSTTab2_Registrator::SetModelOptions(int variantFlagA) {
  // Stores the new flag and gets the old one in a single step, so a repeated value ends here. As
  // the member starts at 0, a first call with 0 changes nothing and relies on the dialog starting
  // in the state for 0.
  if (variantA_.exchange(variantFlagA) == variantFlagA) return;
  const HWND self = GetSafeHwnd();
  const bool enable = variantFlagA == 0;
  // The AN boxes and lists stay greyed: the controller does not keep them.
  for (int id : {st::kFallingBox[2], st::kRisingBox[2], st::kUpperIcon[2], st::kLowerIcon[2], kAnEdit[0], kAnEdit[1],
                 kAnEdit[2]})
    EnableControl(self, id, enable);
  SetDlgItemText(kCounterBox, enable ? kThreeCountersCaption : kTwoCountersCaption);
}

bool CQVSTTab2_Registrator::LoadFromProfile(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  const auto [cfg, flags] = InputRecordsOf(profile);

  const bool anOn[3] = {cfg.An1Record != 0, cfg.An2Record != 0, cfg.An3Record != 0};
  const int anMode[3] = {cfg.An1ByChange, cfg.An2ByChange, cfg.An3ByChange};
  for (int n = 0; n < 3; ++n) {
    SetChecked(self, kAnBox[n], anOn[n]);
    // The list order is the reverse of the stored flag: 1 selects item 0, and 0 selects item 1.
    Select(self, kAnModeCombo[n], AnModeIndex(anMode[n]));
  }
  for (int n = 0; n < 8; ++n) {
    const int edges = EdgesOf(cfg, n);
    SetChecked(self, st::kRisingBox[n], (edges & 1) != 0);
    SetChecked(self, st::kFallingBox[n], (edges & 2) != 0);
  }
  SetChecked(self, kDistanceBox, cfg.RecDistanceOn != 0);
  SetChecked(self, kPeriodBox, cfg.RecPeriodOn != 0);
  SetChecked(self, kSpeedBox, cfg.SpeedDeltaOn != 0);
  SetChecked(self, kCourseBox, cfg.CourseDeltaOn != 0);
  SetChecked(self, kCounterBox, cfg.CounterDeltaOn != 0);

  const int modes[5] = {flags.StIn1Mode, flags.StIn2Mode, flags.StIn3Mode, flags.StIn4Mode, flags.StIn5Mode};
  // Must come before RefreshEdgeIcons, which reads the modes and the panic selection. The elements
  // are stored one by one because an array of atomics cannot be assigned whole.
  for (int n = 0; n < 5; ++n) modes_[n] = modes[n];
  Select(self, kPanicCombo, flags.PanicInput);

  // Remembers what was shown, so that ReadRecordingNumbers can compare it with the edits when
  // saving.
  loaded_.Keep(ShowRecordingNumbers(self, profile, kCourseScale, kKnotKmh));

  // The boxes that would gate the edits are greyed (not kept), so the edits
  // of the kept numbers stay open.
  NotifyProfileChanged();
  RefreshEdgeIcons();
  // Runs after ShowRecordingNumbers, because with the box clear it writes 0 into the interval edit
  // and greys it; an earlier call would act on the state before the load.
  OnMinIntervalClicked();
  return true;
}

bool CQVSTTab2_Registrator::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  // Every number first: one that does not fit its field refuses the save.
  RecordingNumbers numbers;
  // A non-zero result is the id of the edit that failed, which Refuse receives. Nothing has been
  // written to the profile by then.
  if (const int refused = ReadRecordingNumbers(self, kCourseScale, kKnotKmh, loaded_.Get(), numbers))
    return Refuse(refused);

  // The ST layouts carry the edges (word 244) but neither the record-on and
  // AN bits nor the panic input: only the edges are written.
  QVDRV_InputCfg_t cfg{};
  // Starts from the stored settings, so the fields that are not edited here enter the packing with
  // their present values.
  ProfileToInputCfg(cfg, profile);
  for (int n = 0; n < 8; ++n)
    SetEdges(cfg, n, (IsChecked(self, st::kRisingBox[n]) ? 1 : 0) | (IsChecked(self, st::kFallingBox[n]) ? 2 : 0));
  DebugTrace("%i", EdgesOf(cfg, 7));
  // Packs into a copy, since packing the whole record can touch words beyond the edges. TakeWords
  // then carries just the edge word over to the real profile.
  QVDRV_Profile_t packed = profile;
  InputCfgToProfile(cfg, packed);
  TakeWords(packed, profile, {kInputWordAt[2]});

  // These numbers passed their checks before the edge word was stored, so a refused number cannot
  // leave the edges saved without them.
  StoreRecordingNumbers(numbers, kCourseScale, profile);
  return true;
}

}  // namespace qv
