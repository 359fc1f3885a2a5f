// Menu commands, hot keys and the small window messages of the main dialog.
#include "app/format_std_string.h"
#include "app/main_dialog.h"
#include "link/qvdrv_manager.h"
#include "platform/hot_keys.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

constexpr char kProgramTitle[] = "Quorvel-Setup";
constexpr char kExtendedTitleFormat[] = "%s (расширенный режим)";

// The atoms' names, in the order of the dialog's atom slots.
constexpr const char* kAtomNames[8] = {"Ctrl-D", "Ctrl-U", "Ctrl-R", "Ctrl-W",
                                       "Ctrl-M", "Ctrl-E", "ctr+Alt+F10", "ctr+Alt+F11"};
enum AtomSlot { kAtomD, kAtomU, kAtomR, kAtomW, kAtomM, kAtomE, kAtomF10, kAtomF11 };

struct HotKey {
  AtomSlot slot;
  UINT modifiers;
  UINT vk;
};
// Registered in this order.
constexpr HotKey kHotKeys[8] = {
    {kAtomD, MOD_CONTROL, 'D'}, {kAtomM, MOD_CONTROL, 'M'}, {kAtomE, MOD_CONTROL, 'E'},
    {kAtomU, MOD_CONTROL, 'U'}, {kAtomR, MOD_CONTROL, 'R'}, {kAtomW, MOD_CONTROL, 'W'},
    {kAtomF10, MOD_CONTROL | MOD_ALT, VK_F10}, {kAtomF11, MOD_CONTROL | MOD_ALT, VK_F11},
};

}  // namespace

void CQuorvelRSetupDlg::OnMenuComPort() {
  StopPresencePoll();
  RunStartDialog();
  StartPresencePoll();
}

bool CQuorvelRSetupDlg::RegisterHotKeys() {
  for (int i = 0; i < 8; ++i) {
    if (!hotKeyAtoms_[i]) hotKeyAtoms_[i] = GlobalAddAtom(kAtomNames[i]);
  }
  bool all = true;
  for (const HotKey& key : kHotKeys) {
    all &= RegisterHotKey(GetSafeHwnd(), hotKeyAtoms_[key.slot], key.modifiers, key.vk);
  }
  return all;
}

void CQuorvelRSetupDlg::UnregisterHotKeys() {
  for (const HotKey& key : kHotKeys) {
    if (hotKeyAtoms_[key.slot]) UnregisterHotKey(GetSafeHwnd(), hotKeyAtoms_[key.slot]);
  }
}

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
  const auto is = [&](AtomSlot slot) { return hotKeyAtoms_[slot] && id == hotKeyAtoms_[slot]; };
  if (is(kAtomF10) || is(kAtomF11)) {
    ToggleExtendedMode();
    return 0;
  }
  if (busy_) return 0;
  const HWND self = GetSafeHwnd();
  if (is(kAtomD)) {
    SendMessage(self, WM_COMMAND, MAKEWPARAM(res::kCmdDiagnostics, 0), 0);
  } else if (is(kAtomU)) {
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

void CQuorvelRSetupDlg::ToggleExtendedMode() {
  const bool on = !extendedMode_;
  if (on) {
    for (HWND child : childWindows_) {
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

LRESULT CQuorvelRSetupDlg::OnLogText(WPARAM text, LPARAM) {
  const char* line = reinterpret_cast<const char*>(text);
  if (line && log_) log_->Add(line);
  return 0;
}

}  // namespace qv
