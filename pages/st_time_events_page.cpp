/*
 * Moves timed events between the profile and rows of controls. A load fills the controls from a
 * converted view and also keeps each event's raw bytes. OnTimeChanged marks a start or duration as
 * edited, and SaveToProfile writes the controls' values first, then lays the raw bytes of unedited
 * times over them. The raw events and their flags are shared under keptMutex_, which is not held
 * while controls are read or set. User names travel apart, through LoadStNames and SaveStNames.
 */
#include "pages/st_time_events_page.h"

#include <algorithm>
#include <iterator>

#include "engine/profile_st_tables.h"
#include "pages/kept_code_combo.h"
#include "pages/st_kept_values.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/value_controls.h"
#include "resources/st_event_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

constexpr int kEveryHour = 0;
// The rest of the head, from bit 2 up, is the kind: 0x0E is kind 3 with the start's bit set and
// the duration's clear.
constexpr uint8_t kStartBit16 = 0x02;     // bit 16 of the start in the event's head
constexpr uint8_t kDurationBit16 = 0x01;  // bit 16 of the duration

// The date is arbitrary but must be a real one, because a picker rejects a SYSTEMTIME whose month
// or day is 0.
SYSTEMTIME TimeOfSlot(const StTimeSlot& slot) {
  SYSTEMTIME t{};
  t.wYear = 2000;
  t.wMonth = 1;
  t.wDay = 1;
  t.wHour = slot.Hour;
  t.wMinute = slot.Minute;
  t.wSecond = slot.Second;
  return t;
}

StTimeSlot SlotOfTime(const SYSTEMTIME& t) {
  StTimeSlot slot{};
  slot.Hour = static_cast<uint8_t>(t.wHour);
  slot.Minute = static_cast<uint8_t>(t.wMinute);
  slot.Second = static_cast<uint8_t>(t.wSecond);
  return slot;
}

}  // namespace

CQVSTTab_TimeEvents::CQVSTTab_TimeEvents(HWND parent) : CQvPage(kDialogId, parent) {
  for (int row = 0; row < kStEventRows; ++row) {
    OnCommand(StTimeKindCombo(row), CBN_SELCHANGE, [this, row] { OnKindChanged(row); });
    OnNotify(StTimeStartPicker(row), DTN_DATETIMECHANGE, [this, row](const NMHDR&) { OnTimeChanged(row, true); });
    OnNotify(StTimeDurationPicker(row), DTN_DATETIMECHANGE, [this, row](const NMHDR&) { OnTimeChanged(row, false); });
    OnCommand(StTimeNameEdit(row), EN_CHANGE, [this] { NotifyProfileChanged(); });
  }
}

BOOL CQVSTTab_TimeEvents::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  const std::vector<std::string> kinds(kStTimeEventKindNames.begin(), kStTimeEventKindNames.end());
  for (int row = 0; row < kStEventRows; ++row) {
    // The item index is the kind code itself, so the names must stay in code order.
    ComboAppendItems(self, {StTimeKindCombo(row)}, kinds);
    ComboSetCurSel(self, StTimeKindCombo(row), 0);
  }
  return TRUE;
}

void CQVSTTab_TimeEvents::OnKindChanged(int row) {
  NotifyProfileChanged();
  UpdateTimeEventRow(row);
}

void CQVSTTab_TimeEvents::OnTimeChanged(int row, bool start) {
  {
    std::lock_guard lock(keptMutex_);
    (start ? startKept_ : durationKept_)[row] = false;
  }
  // The lock is released by now: a listener that answers with SaveToProfile would otherwise lock
  // the same non-recursive mutex twice.
  NotifyProfileChanged();
}

void CQVSTTab_TimeEvents::UpdateTimeEventRow(int row) {
  const HWND self = GetSafeHwnd();
  const int kind = ComboGetCurSel(self, StTimeKindCombo(row));
  // TimeEventFieldMode takes the kinds of all events, so only this row's entry is filled in and
  // asked about.
  uint8_t kinds[kStEventCount]{};
  kinds[row] = static_cast<uint8_t>(kind);
  const int show = TimeEventFieldMode(kinds, row) == 2 ? SW_SHOW : SW_HIDE;
  for (int id : {StTimeStartPicker(row), StTimeDurationPicker(row), StTimeNameEdit(row)})
    ShowWindow(GetDlgItem(id), show);
  DateTimeSetFormat(self, StTimeStartPicker(row), kind == kEveryHour ? "mm:ss" : "HH:mm:ss");
  DateTimeSetFormat(self, StTimeDurationPicker(row), "HH:mm:ss");
}

bool CQVSTTab_TimeEvents::LoadFromProfile(const QVDRV_Profile_t& profile) {
  StTimeEventsView view;
  ProfileToTimeEvents(view, profile);
  const HWND self = GetSafeHwnd();
  for (int row = 0; row < kStEventRows; ++row) {
    // The kind as stored: an event beyond a day still shows its own kind.
    ComboSetCurSel(self, StTimeKindCombo(row), profile.StTimeEvents[row].Head >> 2);
    DateTimeSetTime(self, StTimeStartPicker(row), TimeOfSlot(view.Starts[row]));
    DateTimeSetTime(self, StTimeDurationPicker(row), TimeOfSlot(view.Durations[row]));
    // This clears the name, so LoadStNames has to run after the profile load.
    SetDlgItemText(StTimeNameEdit(row), "");
    UpdateTimeEventRow(row);
    // The flags go up only after the pickers are set, so a change notice raised by the filling
    // cannot leave them down.
    std::lock_guard lock(keptMutex_);
    startKept_[row] = durationKept_[row] = true;
    keptEvents_[row] = profile.StTimeEvents[row];
  }
  return true;
}

bool CQVSTTab_TimeEvents::SaveToProfile(QVDRV_Profile_t& profile) {
  StTimeEventsView view{};
  StTimeEvent kept[kStEventCount];
  std::array<bool, kStEventCount> startKept, durationKept;
  {
    std::lock_guard lock(keptMutex_);
    std::copy(std::begin(keptEvents_), std::end(keptEvents_), kept);
    startKept = startKept_;
    durationKept = durationKept_;
  }
  const HWND self = GetSafeHwnd();
  for (int row = 0; row < kStEventRows; ++row) {
    view.Kinds[row] = static_cast<uint8_t>(KeptCode(self, StTimeKindCombo(row), kept[row].Head >> 2));
    // A picker always holds a valid time, so the 255 of a time it lacks never occurs.
    view.Starts[row] = SlotOfTime(DateTimeGetTime(self, StTimeStartPicker(row)));
    view.Durations[row] = SlotOfTime(DateTimeGetTime(self, StTimeDurationPicker(row)));
  }
  TimeEventsToProfile(view, profile);
  for (int row = 0; row < kStEventRows; ++row) {
    StTimeEvent& e = profile.StTimeEvents[row];
    if (startKept[row]) {
      // Only the start's own bit is taken from the kept head. A new head 0x0D with a kept 0x02
      // gives 0x0F: kind 3 and the duration bit survive.
      e.Head = static_cast<uint8_t>((e.Head & ~kStartBit16) | (kept[row].Head & kStartBit16));
      std::copy(std::begin(kept[row].Start), std::end(kept[row].Start), e.Start);
    }
    if (durationKept[row]) {
      e.Head = static_cast<uint8_t>((e.Head & ~kDurationBit16) | (kept[row].Head & kDurationBit16));
      std::copy(std::begin(kept[row].Duration), std::end(kept[row].Duration), e.Duration);
    }
  }
  return true;
}

void CQVSTTab_TimeEvents::LoadStNames(const StNamesRecord& names) {
  for (int i = 0; i < kStEventRows; ++i) SetDlgItemText(StTimeNameEdit(i), names.TimeEvents().GetAt(i).GetCustomName());
}

void CQVSTTab_TimeEvents::SaveStNames(StNamesRecord& names) {
  for (int i = 0; i < kStEventRows; ++i) names.SetTimeEventName(i, GetDlgItemText(StTimeNameEdit(i)));
}

}  // namespace qv
