// Menu commands, hot keys and the small window messages of the main dialog.
#include "app/main_dialog.h"
#include "common/format_std_string.h"
#include "engine/cmd_params.h"
#include "link/connection_manager.h"
#include "platform/hot_keys.h"
#include "platform/messages.h"
#include "platform/modal_loops.h"
#include "platform/user_messages.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr char kProgramTitle[] = "Quorvel-Setup";
constexpr char kExtendedTitleFormat[] = "%s (расширенный режим)";

// The atoms' names, in the order of the dialog's atom slots. Linux desktops
// keep Ctrl+Alt+F10 and F11 for their text consoles, so Ctrl+Shift+F10 and
// F11 switch the extended mode as well.
constexpr const char* kAtomNames[kHotKeyCount] = {"Ctrl-D",        "Ctrl-U",       "Ctrl-R",      "Ctrl-W",
                                                  "Ctrl-M",        "Ctrl-E",       "ctr+Alt+F10", "ctr+Alt+F11",
                                                  "ctr+Shift+F10", "ctr+Shift+F11"};
// Each value indexes both kAtomNames and hotKeyAtoms_, so a new or moved slot needs its name at
// the same position. The order of kHotKeys is free, since its entries name their slot.
enum AtomSlot { kAtomD, kAtomU, kAtomR, kAtomW, kAtomM, kAtomE, kAtomF10, kAtomF11, kAtomShiftF10, kAtomShiftF11 };

// The slot leads to the atom, and the atom serves as the hot key's id in RegisterHotKey,
// UnregisterHotKey and OnHotKey.
struct HotKey {
  AtomSlot slot;
  UINT modifiers;
  UINT vk;
};
// Registered in this order.
constexpr HotKey kHotKeys[kHotKeyCount] = {
    {kAtomD, MOD_CONTROL, 'D'},
    {kAtomM, MOD_CONTROL, 'M'},
    {kAtomE, MOD_CONTROL, 'E'},
    {kAtomU, MOD_CONTROL, 'U'},
    {kAtomR, MOD_CONTROL, 'R'},
    {kAtomW, MOD_CONTROL, 'W'},
    {kAtomF10, MOD_CONTROL | MOD_ALT, VK_F10},
    {kAtomF11, MOD_CONTROL | MOD_ALT, VK_F11},
    {kAtomShiftF10, MOD_CONTROL | MOD_SHIFT, VK_F10},
    {kAtomShiftF11, MOD_CONTROL | MOD_SHIFT, VK_F11},
};

// WM_QV_INPUT_MODE: the oldest inputs page's fuel-level sensor boxes changed.
constexpr int kFuelSensorsChanged = -1;

// WM_QV_TEST_REQUEST kinds.
constexpr WPARAM kTestMelody = 0;
constexpr WPARAM kTestCall = 1;
constexpr WPARAM kTestVoiceInputNotice = 2;

constexpr uint32_t kMaskPlayTestMelody = 0x80000;  // PlayTstMly
constexpr uint32_t kMaskSetVcCall = 0x40;          // SetVcCall
constexpr uint8_t kInternationalCallBit = 0x01;
constexpr int64_t kSecondsPerDay = 86400;
constexpr WPARAM kSysCommandAbout = 16;

}  // namespace

// The start dialog runs inside the hand-over, so no exchange of this dialog uses the link
// meanwhile. The two calls must stay paired, or the depth never returns to 0 and the poll stays
// stopped.
void CQuorvelRSetupDlg::OnMenuComPort() {
  StopPresencePoll();
  RunStartDialog();
  StartPresencePoll();
}

// Runs again on each activation. An atom is added only while its slot is 0, so the ids stay the
// same from one registration to the next.
bool CQuorvelRSetupDlg::RegisterHotKeys() {
  for (int i = 0; i < kHotKeyCount; ++i) {
    if (!hotKeyAtoms_[i]) hotKeyAtoms_[i] = GlobalAddAtom(kAtomNames[i]);
  }
  bool all = true;
  for (const HotKey& key : kHotKeys) {
    // "&=" still makes the call after an earlier failure, so one refused combination does not cost
    // the others; the result is true only when all were taken.
    all &= RegisterHotKey(GetSafeHwnd(), hotKeyAtoms_[key.slot], key.modifiers, key.vk);
  }
  return all;
}

// Gives up the combinations but keeps the atoms for the next RegisterHotKeys.
void CQuorvelRSetupDlg::UnregisterHotKeys() {
  for (const HotKey& key : kHotKeys) {
    if (hotKeyAtoms_[key.slot]) UnregisterHotKey(GetSafeHwnd(), hotKeyAtoms_[key.slot]);
  }
}

// The combinations are held only while the program is active, which leaves Ctrl+R, Ctrl+W and the
// rest to other programs.
LRESULT CQuorvelRSetupDlg::OnActivateApp(WPARAM active, LPARAM) {
  if (!initialised_) return 0;
  if (active) {
    RegisterHotKeys();
  } else {
    UnregisterHotKeys();
  }
  return 0;
}

LRESULT CQuorvelRSetupDlg::OnHotKey(WPARAM id, LPARAM) {
  // An empty slot holds 0 and must not match an id of 0.
  const auto is = [&](AtomSlot slot) { return hotKeyAtoms_[slot] && id == hotKeyAtoms_[slot]; };
  // Tested before the busy check: the switch runs no exchange, so it works during an action or
  // over a box too.
  if (is(kAtomF10) || is(kAtomF11) || is(kAtomShiftF10) || is(kAtomShiftF11)) {
    ToggleExtendedMode();
    return 0;
  }
  const HWND self = GetSafeHwnd();
  // Nor over a box or prompt: an action started there would wait for the
  // exchange that waits for the answer.
  if (busy_ || ModalWindowAbove(self)) return 0;
  if (is(kAtomD)) {
    SendMessage(self, WM_COMMAND, MAKEWPARAM(res::kCmdDiagnostics, 0), 0);
  } else if (is(kAtomU)) {
    // Firmware update and the write below need link_; reading goes ahead without it.
    if (link_) SendMessage(self, WM_COMMAND, MAKEWPARAM(res::kCmdFirmwareUpdate, 0), 0);
  } else if (is(kAtomR)) {
    OnBnClickedReadProfile();
  } else if (is(kAtomW)) {
    if (link_) OnBnClickedWriteProfile();
  } else if (is(kAtomM)) {
    SendMessage(self, WM_COMMAND, MAKEWPARAM(res::kCmdReports, 0), 0);
  } else if (is(kAtomE)) {
    SendMessage(self, WM_COMMAND, MAKEWPARAM(res::kCmdExport, 0), 0);
  }
  return 0;
}

// extendedMode_ changes only after the child windows have handled the message, so ExtendedMode()
// still gives them the old state.
void CQuorvelRSetupDlg::ToggleExtendedMode() {
  const bool on = !extendedMode_;
  if (on) {
    for (HWND child : childWindows_) {
      // A slot may be empty or hold a window closed since it registered.
      if (IsWindow(child)) SendMessage(child, WM_QV_EXTENDED_MODE, 1, 0);
    }
    SetWindowText(FormatStdString(kExtendedTitleFormat, kProgramTitle));
  } else {
    SetWindowText(kProgramTitle);
    for (HWND child : childWindows_) {
      if (IsWindow(child)) SendMessage(child, WM_QV_EXTENDED_MODE, 0, 0);
    }
  }
  extendedMode_ = on;
  tabs_.ShowExtendedControls(on ? SW_SHOW : SW_HIDE);
  tabs_.EnableExtendedControls(on);
}

LRESULT CQuorvelRSetupDlg::OnRegisterChildWnd(WPARAM slot, LPARAM window) {
  if (slot == 0 || slot == 1) childWindows_[slot] = HwndFromLParam(window);
  return 0;
}

// The About commands 16..31 of the system menu.
LRESULT CQuorvelRSetupDlg::OnSysCommand(WPARAM id, LPARAM) {
  // Clearing the low four bits maps 16 to 31 onto 16; 32 stays 32 and is ignored.
  if ((id & ~WPARAM{0xF}) == kSysCommandAbout) OnMenuAbout();
  return 0;
}

LRESULT CQuorvelRSetupDlg::OnInputModeChanged(WPARAM input, LPARAM mode) {
  // WPARAM is unsigned; the casts bring a sent -1 back as -1.
  const int index = static_cast<int>(static_cast<intptr_t>(input));
  if (index == kFuelSensorsChanged) {
    // For this notice lParam is unused: the three boxes are read anew. With only the second
    // ticked, "any" is true and both pages get mode 1 for input -1.
    const bool lls1 = tabs_.IsLls1Used() != 0;
    const bool lls2 = tabs_.IsLls2Used() != 0;
    const bool lls3 = tabs_.IsLls3Used() != 0;
    tabs_.SetLlsSensors(lls1, lls2, lls3);
    const bool any = lls1 || lls2 || lls3;
    tabs_.SetRegistratorInputMode(-1, any);
    tabs_.SetSmsInputMode(-1, any);
    return 0;
  }
  tabs_.SetRegistratorInputMode(index, static_cast<int>(mode));
  tabs_.SetSmsInputMode(index, static_cast<int>(mode));
  return 0;
}

// lParam: the custom offset's time of day in signed seconds (a negative
// value counts back from midnight).
LRESULT CQuorvelRSetupDlg::OnTimeSettings(WPARAM timeParam, LPARAM offsetSeconds) {
  settings_.TimeParam = static_cast<int32_t>(static_cast<intptr_t>(timeParam));
  // The narrowing restores the sign of a negative offset.
  const int64_t seconds = static_cast<int32_t>(offsetSeconds);
  // The remainder keeps the sign in C++, hence the added day: -3600 gives 82800 (23:00), while
  // 90000 gives 3600 (01:00).
  settings_.TimeBias = TimeOfDay{true,
                                 static_cast<int>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay)};
  settings_.WriteSettings();
  return 0;
}

// The kind decides what value holds: a number, or for a call a pointer to text. That text must
// stay valid until MakeTestCall copies it, which is after its wait for running exchanges.
LRESULT CQuorvelRSetupDlg::OnTestRequest(WPARAM kind, LPARAM value) {
  switch (kind) {
    case kTestMelody: PlayTestMelody(static_cast<int32_t>(value)); break;
    case kTestCall: MakeTestCall(reinterpret_cast<const char*>(value)); break;
    case kTestVoiceInputNotice: tabs_.ShowVoiceInputNotice(static_cast<int>(value)); break;
    default: break;
  }
  return 0;
}

// The melody number is the value's last two digits; the volume is the
// current model's voice page's.
void CQuorvelRSetupDlg::PlayTestMelody(int32_t value) {
  StopPresencePoll();
  QVDRV_CmdParams_t params{};
  // The current parameters are read first so that only melody and volume change. A value of 1205
  // selects melody 5.
  manager_->GetCommandParams(&params);
  params.Melody = static_cast<uint8_t>(value % 100);
  params.Volume = static_cast<uint8_t>(tabs_.GetVoiceVolume());
  manager_->SetCommandParams(params);
  manager_->Execute(kBudgetWrite, kMaskPlayTestMelody, {.showErrors = true, .allowKeyPrompt = true});
  StartPresencePoll();
}

// A leading "+" marks the number international.
void CQuorvelRSetupDlg::MakeTestCall(const char* number) {
  StopPresencePoll();
  std::string text = number ? number : "";
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  // "+123" is sent as "123" with the bit set. Without "+" the bit is cleared, as the flags just
  // read may still carry it from an earlier call.
  if (!text.empty() && text.front() == '+') {
    text.erase(0, 1);
    params.TlmFlags |= kInternationalCallBit;
  } else {
    params.TlmFlags &= static_cast<uint8_t>(~kInternationalCallBit);
  }
  // The command keeps a bare pointer to the characters, so they live in a member and not in the
  // local. Assign before taking c_str(), since assignment may move the buffer.
  testCallNumber_ = text;
  QVDRV_CmdPointers_t pointers = manager_->GetCommandPointers();
  pointers.CallNumber = testCallNumber_.c_str();
  manager_->SetCommandParams(params, pointers);
  manager_->Execute(kBudgetWrite, kMaskSetVcCall, {.showErrors = true, .allowKeyPrompt = true});
  settings_.WriteSettings();
  StartPresencePoll();
}

// The text is passed as a pointer, so it must be valid while the message is handled; a null text
// or a missing log drops the line.
LRESULT CQuorvelRSetupDlg::OnLogText(WPARAM text, LPARAM) {
  const char* line = reinterpret_cast<const char*>(text);
  if (line && log_) log_->Add(line);
  return 0;
}

}  // namespace qv
