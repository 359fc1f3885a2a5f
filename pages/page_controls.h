// Short forms of the control calls the pages make on their own controls, by
// (page window, control id); like the platform calls they work from any thread.
#pragma once
#include <cstdint>

#include "pages/page_types.h"
#include "platform/appearance.h"
#include "platform/combo.h"
#include "platform/controls.h"

namespace qv {

inline void EnableControl(HWND page, int id, bool enable) {
  platform::EnableWindow(platform::GetDlgItem(page, id), enable);
}

inline void ShowControl(HWND page, int id, bool show) {
  platform::ShowWindow(platform::GetDlgItem(page, id), show ? platform::SW_SHOW : platform::SW_HIDE);
}

inline int Selection(HWND page, int id) { return platform::ComboGetCurSel(page, id); }

// An index without an item leaves the combo without a selection.
inline void Select(HWND page, int id, int index) { platform::ComboSetCurSel(page, id, index); }

inline bool IsChecked(HWND page, int id) { return platform::IsDlgButtonChecked(page, id) == platform::BST_CHECKED; }

inline void SetChecked(HWND page, int id, bool checked) {
  platform::CheckDlgButton(page, id, checked ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

// Whether a box opens the controls it gates: while ticked, and always while
// it is held disabled as not carried, so that what the controller keeps
// behind it stays reachable.
inline bool GateOpen(HWND page, int box) { return IsChecked(page, box) || platform::IsDlgItemHeld(page, box); }

// The low width bits of a control's value: a combo without a selection
// (-1) stores all ones.
inline uint8_t LowBits(int value, unsigned width) {
  return static_cast<uint8_t>(static_cast<unsigned>(value) & ((1u << width) - 1));
}

}  // namespace qv
