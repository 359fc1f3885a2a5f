/*
 * Runs a dialog that edits fuel calibration tables while a worker thread polls the connected
 * controller. The window thread owns the lists and store_: an edit goes into store_, the Refill
 * methods then redraw from it, and UpdateButtons settles what is enabled. The window thread puts
 * the chosen sensor's number in sensor_; the worker reads that sensor into reading_ and shows it
 * as a bar and as text. OnInitDialog starts the worker last. Closing sets closing_ and stop_, and
 * the worker's final message then ends the dialog.
 */
#include "tools/calibration_dialog.h"

#include <algorithm>
#include <cstdio>

#include "common/debug_trace.h"
#include "common/file_io.h"
#include "common/format_std_string.h"
#include "engine/device.h"
#include "engine/model_kind.h"
#include "engine/profile_flags.h"
#include "link/caught_exception.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/exchange_result.h"
#include "link/thread_joins.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/fit_window.h"
#include "platform/gui_thread.h"
#include "platform/list.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/calibration_dialogs.h"
#include "resources/tool_dialogs.h"
#include "tools/calibration_point_dialogs.h"
#include "tools/hw_readings.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr int kControllerControls[] = {res::kSensorGroup,       res::kSensorList,      res::kMaxLabel,
                                       res::kMinLabel,          res::kLiveReading,     res::kControllerGroup,
                                       res::kControllerIdLabel, res::kControllerIdEdit};
// The frame height less the 2 pixel margin at top and bottom: 95 - 2 - 2 = 91.
constexpr int kLevelBarInner = 91;


std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Litres(double value) {
  // Holds the widest double in fixed form: a sign, 309 digits, the point and two decimals.
  char text[400];
  std::snprintf(text, sizeof text, "%.02f", value);
  return text;
}

}  // namespace

std::string ChannelName(int channel) {
  return channel <= 2 ? Format("AN%i", channel + 1) : Format("LLS №%i", channel - 2);
}

int SensorNumberOfText(const std::string& text) {
  // Only the last character counts, so "AN2" and "LLS №2" both give 1.
  if (text.empty()) return -1;
  const char last = text.back();
  return last >= '1' && last <= '3' ? last - '1' : -1;
}

int ChannelOfSensorText(const std::string& text) {
  for (int channel = 5; channel >= 1; --channel)
    if (text == ChannelName(channel)) return channel;
  // Channel 0 needs no test of its own: "AN1", an empty text and an unknown text end here alike.
  return 0;
}

// The product is cut to whole pixels: 512 gives 45.5, so 45, and readings below 12 give 0, for
// which no bar is drawn.
int LevelBarHeight(int reading) { return int(reading * (double(kLevelBarInner) / 1023)); }

CTarirovkaDlg::CTarirovkaDlg(QVDRVManager* manager, std::string programFolder, HWND parent)
    : CToolFrame(res::kFuelCalibrationDialog, EndStyle::kOkAfterPause, parent),
      manager_(manager),
      programFolder_(std::move(programFolder)),
      store_(JoinPath(programFolder_, kCalibrationFileName)) {
  // Loaded before the window exists, so a read problem stays in store_ until OnInitDialog can
  // report it.
  store_.Load();
  OnClicked(res::kNewTableButton, &CTarirovkaDlg::OnNewTable);
  OnClicked(res::kDeleteTableButton, &CTarirovkaDlg::OnDeleteTable);
  OnClicked(res::kNewPointButton, &CTarirovkaDlg::OnNewPoint);
  OnClicked(res::kDeletePointButton, &CTarirovkaDlg::OnDeletePoint);
  OnCommand(res::kSensorList, CBN_SELCHANGE, &CTarirovkaDlg::OnSensorChange);
  OnNotify(res::kTableList, LVN_ITEMCHANGED, &CTarirovkaDlg::OnTableSelection);
  for (int list : {res::kTableList, res::kPointList})
    for (int code : {NM_CLICK, NM_RCLICK, LVN_KEYDOWN}) OnNotify(list, code, &CTarirovkaDlg::OnListNotify);
}

CTarirovkaDlg::~CTarirovkaDlg() {
  // The worker's lambda holds this, so the thread has to end before the members go. The flags and
  // the interrupt come first, otherwise the join would wait for a loop nobody has told to stop.
  closing_ = true;
  stop_.Set();
  InterruptExchange(worker_);
  JoinServing(worker_);
}

BOOL CTarirovkaDlg::OnInitDialog() {
  // Kept in a member because the worker and the list helpers use the handle; it must be set before
  // either runs.
  self_ = GetSafeHwnd();
  // The lists' widths are those of the laid-out window.
  UpdateWindowLayout(self_);
  const RECT table = GetClientRect(GetDlgItem(res::kTableList));
  ListInsertColumn(self_, res::kTableList, 0, "ID (датчик)", LVCFMT_CENTER, std::max(10, int(table.right - 20)));
  for (int list : {res::kPointList, res::kSlotList}) {
    // The two columns share the client width less 20 pixels: a width of 200 gives 90 each. The
    // floor of 10 keeps a very narrow list from getting a zero or negative width.
    const int half = std::max(10, int(GetClientRect(GetDlgItem(list)).right / 2 - 10));
    ListInsertColumn(self_, list, 0, "Показание", LVCFMT_CENTER, half);
    ListInsertColumn(self_, list, 1, "Значение, л", LVCFMT_CENTER, half);
  }
  slotList_.SubclassDlgItem(res::kSlotList, self_);
  DrawLevelBar();
  // The worker reads the sensor list before its first cycle; until then the
  // controller part stays disabled.
  EnableControllerControls(false);
  RefillTables();
  if (!store_.LoadProblem().empty()) {
    // The message carries a bare pointer into line. SendMessage returns only after the parent has
    // handled it, so line outlives that use; a posted message would not give this.
    const std::string line = store_.Path() + ": calibration tables not read: " + store_.LoadProblem();
    if (IsWindow(GetParentHwnd()))
      SendMessage(GetParentHwnd(), WM_QV_LOG_TEXT, reinterpret_cast<WPARAM>(line.c_str()), 0);
    MessageBox(FormatStdString(kCalibrationNotReadFormat, store_.Path().c_str(), store_.LoadProblem().c_str()),
               MB_OK | MB_ICONERROR, {}, self_);
  }
  // The event is cleared before the thread starts, as the worker tests it ahead of its first
  // cycle. The thread comes last because it touches self_ and controls that the steps above
  // prepare.
  stop_.Reset();
  worker_ = boost::thread([this] { WorkerThread(); });
  return TRUE;
}

// The frame and the bar in the static's pixels: the frame fills it, the bar
// stands 2 pixels inside, from its bottom up.
void CTarirovkaDlg::DrawLevelBar() {
  Drawing drawing;
  const RECT frame{0, 0, kLevelBarFrameWidth, kLevelBarFrameHeight};
  drawing.FillRect(frame, GetSysColor(COLOR_BTNFACE)).SunkenEdge(frame);
  // Takes reading_ as it is now, so callers store the new value before drawing.
  const int h = LevelBarHeight(reading_);
  if (h > 0)
    drawing.FillRect({2, kLevelBarFrameHeight - 2 - h, kLevelBarFrameWidth - 2, kLevelBarFrameHeight - 2},
                     RGB(255, 127, 127));
  SetDlgItemDrawing(self_, res::kLevelBar, drawing);
}

// Does not end the dialog itself: the worker posts the ending message when it leaves its loop, so
// the window outlasts the worker's use of it. closing_ is set before stop_, so a worker woken by
// stop_ already finds it true.
void CTarirovkaDlg::OnBnClickedClose() {
  closing_ = true;
  stop_.Set();
  InterruptExchange(worker_);
}

// Keeps the low 32 bits of the device id as a signed number, the form in which tables store
// objectId: 0xFFFFFFFF becomes -1.
int CTarirovkaDlg::ConnectedId() const { return int32_t(uint32_t(uint64_t(manager_->currentDeviceId.load()))); }

void CTarirovkaDlg::EnableControllerControls(bool enable) {
  for (int id : kControllerControls) EnableWindow(GetDlgItem(id), enable);
}

// Called on the worker thread. The exchange runs here, and only the filling of the list moves to
// the window thread. The lambda borrows device by reference, so it has to finish before this
// method returns.
bool CTarirovkaDlg::ReadSensorList() {
  if (!IsAnswered(manager_->Execute(kCalibrationProfileBudget, kCalibrationProfileMask, {.allowKeyPrompt = true})))
    return false;
  auto device = std::make_unique<QVDRV_Device_t>();
  manager_->GetDeviceState(device.get());
  RunOnGuiThread([&] { FillSensorList(*device); });
  return true;
}

// Offers the sensors that the profile flags and the model allow. With only Lls2 set, a GSM model
// lists AN2 and then LLS №1 to №3, while the oldest model lists just LLS №2. For other models the
// list and selection stay as they were.
void CTarirovkaDlg::FillSensorList(const QVDRV_Device_t& device) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, device.Profile);
  const bool fuel[3] = {bool(flags.Lls1), bool(flags.Lls2), bool(flags.Lls3)};
  SetDlgItemText(res::kControllerIdEdit, Format("%i", ConnectedId()));
  const ModelKind kind = ModelKindOf(manager_->GetDeviceModel());
  if (IsGsmModel(kind)) {
    ComboResetContent(self_, res::kSensorList);
    for (int i = 0; i < 3; ++i)
      if (fuel[i]) ComboAddString(self_, res::kSensorList, ChannelName(i));
    for (int i = 3; i < 6; ++i) ComboAddString(self_, res::kSensorList, ChannelName(i));
  } else if (kind == ModelKind::kOldest) {
    ComboResetContent(self_, res::kSensorList);
    for (int i = 0; i < 3; ++i)
      if (fuel[i]) ComboAddString(self_, res::kSensorList, ChannelName(i + 3));
  } else {
    return;
  }
  // Selecting an entry from code raises no CBN_SELCHANGE in Windows, so the handler is called by
  // hand to bring sensor_ into line with the list.
  if (ComboGetCount(self_, res::kSensorList) > 0) ComboSetCurSel(self_, res::kSensorList, 0);
  OnSensorChange();
}

// Bit n of LlsOk decides present, so n = 2 tests the mask 4. The model picks the source of the
// value: AnRaw for the oldest, LlsRaw for GSM models. The caller uses the value only when present
// is true.
int CTarirovkaDlg::SensorReading(const QVDRV_Device_t& device, int n, bool& present) const {
  present = false;
  if (n < 0 || n > 2) return 0;
  const ModelKind kind = ModelKindOf(manager_->GetDeviceModel());
  const QVDRV_HwInfo_t& hw = device.HwInfo;
  if (kind == ModelKind::kOldest) {
    present = LlsOk(hw) & (1u << n);
    return AnRaw(hw, n);
  }
  if (IsGsmModel(kind)) {
    present = LlsOk(hw) & (1u << n);
    return LlsRaw(hw, n);
  }
  return 0;
}

void CTarirovkaDlg::WorkerThread() {
  try {
    auto device = std::make_unique<QVDRV_Device_t>();
    link_ = ReadSensorList();
    if (link_) EnableControllerControls(true);
    // sensor_ can be -1 for no choice, so -2 differs from its possible values and makes the first
    // completed cycle count as a sensor change.
    int previousSensor = -2;  // no cycle completed yet
    bool seenPresent = false;
    while (!stop_.IsSet()) {
      if (!IsAnswered(manager_->Execute(kCalibrationHwBudget, kCalibrationHwMask, {.allowKeyPrompt = true}))) {
        // Tested so that the controls are reset once, when the link drops, and not again in each
        // further cycle without an answer.
        if (link_) {
          link_ = false;
          reading_ = 0;
          DrawLevelBar();
          SetDlgItemText(res::kControllerIdEdit, "");
          EnableControllerControls(false);
        }
      } else {
        // After a lost link the profile is read again, since the list may no longer fit the
        // controller. If that fails, link_ stays false and the next answered cycle tries once
        // more.
        if (!link_ && ReadSensorList()) {
          link_ = true;
          EnableControllerControls(true);
        }
        manager_->GetDeviceState(device.get());
        // One copy serves the whole cycle, as the window thread may change sensor_ meanwhile.
        const int n = sensor_;
        bool present = false;
        const int value = SensorReading(*device, n, present);
        bool shown = false;
        if (present) {
          seenPresent = true;
          reading_ = value;
        } else {
          // Warns on the step from present to absent only; clearing seenPresent below keeps the
          // following cycles quiet until the sensor has been seen again.
          if (seenPresent && !stop_.IsSet()) {
            MessageBox(kSensorLostText, MB_OK | MB_ICONEXCLAMATION, {}, self_);
            shown = true;
          }
          seenPresent = false;
          reading_ = 0;
        }
        // Covers a newly chosen sensor that is absent from the start, which seenPresent cannot
        // catch. Switching from a present sensor 0 to an absent sensor 1 meets both conditions;
        // shown then limits the cycle to one box.
        if (n != previousSensor && n >= 0 && n <= 2 && !(LlsOk(device->HwInfo) & (1u << n)) && !shown && !stop_.IsSet())
          MessageBox(kSensorLostText, MB_OK | MB_ICONEXCLAMATION, {}, self_);
        ShowReading();
        previousSensor = n;
      }
      // Waiting on the event instead of sleeping lets a close request end the pause at once. The
      // pause follows the exchange, so a full cycle lasts longer than kCalibrationCycleMs.
      if (stop_.Wait(kCalibrationCycleMs)) break;
    }
  } catch (const boost::thread_interrupted&) {
  } catch (...) {
    DebugTrace("CTarirovkaDlg::WorkerThread: %s", CaughtExceptionText());
  }
  // Stands after the handlers, so a normal stop, an interrupted exchange and a caught error all
  // reach it. It is posted, not sent, so the worker does not wait for the window thread, which may
  // be joining it.
  if (closing_) PostMessage(self_, WM_QV_END_DIALOG, 0, 0);
}

void CTarirovkaDlg::ShowReading() {
  const int value = reading_;
  DrawLevelBar();
  SetDlgItemText(res::kLiveReading, value ? Format("N=%i", value) : std::string("N=???"));
}

void CTarirovkaDlg::OnSensorChange() {
  const int n = SensorNumberOfText(GetDlgItemText(res::kSensorList));
  if (n == sensor_) return;
  // Stored before a table is selected, because SelectTable runs OnTableSelection, which can set
  // sensor_ too.
  sensor_ = n;
  const int id = ConnectedId();
  for (int i = 0; i < store_.Count(); ++i)
    if (store_.Table(i).objectId == id && store_.Table(i).channel == n) SelectTable(i);
}

// The list reports the selection as a user's, so the table handler runs.
void CTarirovkaDlg::SelectTable(int row) { ListSetSelectedItem(self_, res::kTableList, row); }

int CTarirovkaDlg::SelectedTable() const {
  const int row = ListGetSelectedItem(self_, res::kTableList);
  return row >= 0 && row < store_.Count() ? row : -1;
}

// One click can bring several LVN_ITEMCHANGED notices: the old row losing its selection, the new
// row gaining it, focus moving. Only a gained selection on a row other than lastTableItem_ gets
// through, which spares refilling the long slot list.
void CTarirovkaDlg::OnTableSelection(const NMHDR& hdr) {
  const int table = SelectedTable();
  if (table < 0) return;
  const NMLISTVIEW& lv = reinterpret_cast<const NMLISTVIEW&>(hdr);
  if (!(lv.uNewState & LVIS_SELECTED)) return;
  const int item = lv.iItem;
  if (item == lastTableItem_) return;
  lastTableItem_ = item;
  const CTraceData& data = store_.Table(table);
  if (data.objectId == ConnectedId()) {
    const int count = ComboGetCount(self_, res::kSensorList);
    for (int i = 0; i < count; ++i) {
      const std::string text = ComboGetLBText(self_, res::kSensorList, i);
      if (!text.empty() && text.back() - '0' == data.channel + 1) {
        ComboSetCurSel(self_, res::kSensorList, i);
        // Set directly and not through OnSensorChange, which would search for a table and select
        // it again.
        sensor_ = SensorNumberOfText(text);
        break;
      }
    }
  }
  RefillPoints();
  RefillSlots();
  UpdateButtons();
}

void CTarirovkaDlg::RefillTables() {
  const int selected = ListGetSelectedItem(self_, res::kTableList);
  ListDeleteAllItems(self_, res::kTableList);
  // Row numbers may now mean other tables, so the remembered one is dropped; otherwise
  // OnTableSelection would ignore a selection at the same row.
  lastTableItem_ = -1;
  for (int i = 0; i < store_.Count(); ++i) {
    const CTraceData& table = store_.Table(i);
    char text[64];
    std::snprintf(text, sizeof text, "%04i (%s)", int(table.objectId), ChannelName(table.channel).c_str());
    ListInsertItem(self_, res::kTableList, i, text);
  }
  // With the rows gone nothing is selected, so this call empties the point and slot lists. That
  // matters when no table is left, since the Refill methods return early then.
  UpdateButtons();
  // A selection of -1 becomes row 0, and one past the end becomes the last row.
  if (store_.Count() > 0) SelectTable(std::clamp(selected, 0, store_.Count() - 1));
  RefillPoints();
  RefillSlots();
  UpdateButtons();
}

void CTarirovkaDlg::RefillPoints() {
  const int table = SelectedTable();
  if (table < 0) return;
  ListDeleteAllItems(self_, res::kPointList);
  const CTraceData& data = store_.Table(table);
  int row = 0;
  for (int slot = 0; slot < CTraceData::kSlots; ++slot) {
    // Rows count set slots only, so row and slot differ: with slots 0 and 512 set, slot 512 is in
    // row 1. SlotOfRow does the reverse step.
    if (!data.isSet[slot]) continue;
    ListInsertItem(self_, res::kPointList, row, Format("%i", slot));
    ListSetItemText(self_, res::kPointList, row, 1, Litres(data.litres[slot]));
    ++row;
  }
}

void CTarirovkaDlg::RefillSlots() {
  const int table = SelectedTable();
  if (table < 0) return;
  const CTraceData& data = store_.Table(table);
  // When the rows are already there, only their texts and changed styles are updated. rowBold_
  // mirrors the style of each row, so both sizes must match before it can be trusted for
  // comparison.
  if (slotList_.GetItemCount() == CTraceData::kSlots && rowBold_.size() == size_t(CTraceData::kSlots)) {
    for (int slot = 0; slot < CTraceData::kSlots; ++slot) {
      slotList_.SetItemText(slot, 1, Litres(data.litres[slot]));
      const bool bold = data.isSet[slot];
      if (bold != rowBold_[slot]) {
        slotList_.SetItemStyle(slot, bold ? ls::Bold : 0, true);
        rowBold_[slot] = bold;
      }
    }
    return;
  }
  slotList_.DeleteAllItems();
  rowBold_.assign(CTraceData::kSlots, false);
  for (int slot = 0; slot < CTraceData::kSlots; ++slot) {
    slotList_.InsertItem(slot, Format("%i", slot));
    slotList_.SetItemText(slot, 1, Litres(data.litres[slot]));
    rowBold_[slot] = data.isSet[slot];
    if (rowBold_[slot]) slotList_.SetItemStyle(slot, ls::Bold, false);
  }
}

void CTarirovkaDlg::UpdateButtons() {
  const bool table = SelectedTable() >= 0;
  EnableWindow(GetDlgItem(res::kDeleteTableButton), table);
  EnableWindow(GetDlgItem(res::kNewPointButton), table);
  EnableWindow(GetDlgItem(res::kDeletePointButton), table && ListGetSelectedItem(self_, res::kPointList) >= 0);
  if (!table) {
    ListDeleteAllItems(self_, res::kPointList);
    slotList_.DeleteAllItems();
    // Cleared together with the rows, so the next RefillSlots builds the list anew.
    rowBold_.clear();
  }
}

void CTarirovkaDlg::OnNewTable() {
  const int channel = ChannelOfSensorText(GetDlgItemText(res::kSensorList));
  CTraceAddIDDlg ask(ConnectedId(), channel, self_);
  if (ask.DoModal() != IDOK) return;
  if (store_.AddTable(ask.ObjectId(), ask.Channel()) == 1) {
    MessageBox(kDuplicateTableText, MB_OK | MB_ICONERROR, {}, self_);
    return;
  }
  RefillTables();
  // AddTable appends, so the new table is the last one. RefillTables has just restored the earlier
  // selection, which this replaces.
  SelectTable(store_.Count() - 1);
  RefillPoints();
  RefillSlots();
  UpdateButtons();
}

void CTarirovkaDlg::OnDeleteTable() {
  const int row = ListGetSelectedItem(self_, res::kTableList);
  if (store_.DeleteTable(row)) RefillTables();
  // The old row number now belongs to the table after the deleted one. Deleting row 2 of three
  // tables selects row 1.
  if (store_.Count() > 0) SelectTable(std::clamp(row, 0, store_.Count() - 1));
  RefillPoints();
  RefillSlots();
  UpdateButtons();
}

void CTarirovkaDlg::SelectSlotOfPointRow(int row) {
  // The slot list shows every slot in order, so a slot number is also its row there.
  const int slot = store_.SlotOfRow(SelectedTable(), row);
  ListSetSelectedItem(self_, res::kSlotList, slot);
  ListEnsureVisible(self_, res::kSlotList, slot);
}

void CTarirovkaDlg::OnNewPoint() {
  const int table = SelectedTable();
  if (table < 0) return;
  // The live reading is proposed only with a working link and a chosen sensor; otherwise the
  // dialog starts at 0.
  const int proposed = link_ && SensorNumberOfText(GetDlgItemText(res::kSensorList)) >= 0 ? reading_.load() : 0;
  CTraceAddDlg ask(proposed, 0.0, self_);
  if (ask.DoModal() != IDOK) return;
  if (!store_.SetValue(table, ask.Reading(), ask.Litres())) return;
  RefillPoints();
  const int last = ListGetItemCount(self_, res::kPointList) - 1;
  ListSetSelectedItem(self_, res::kPointList, last);
  ListEnsureVisible(self_, res::kPointList, last);
  SelectSlotOfPointRow(last);
  RefillSlots();
  UpdateButtons();
}

void CTarirovkaDlg::OnDeletePoint() {
  const int table = SelectedTable();
  const int row = ListGetSelectedItem(self_, res::kPointList);
  if (!store_.DeleteValue(table, row)) return;
  RefillPoints();
  const int count = ListGetItemCount(self_, res::kPointList);
  // The point after the deleted one moves into its row and is selected, or the new last point when
  // the end was deleted. -1 means no points remain.
  const int select = count > 0 ? std::clamp(row, 0, count - 1) : -1;
  ListSetSelectedItem(self_, res::kPointList, select);
  if (select >= 0) SelectSlotOfPointRow(select);
  RefillSlots();
  UpdateButtons();
}

}  // namespace qv
