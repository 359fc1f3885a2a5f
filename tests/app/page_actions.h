// A user's actions on a page's controls, each reported to the page as the
// control itself reports it, and what the page's value controls then hold.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "pages/page.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog_template.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"

namespace qv::test {

// A combo item chosen: CBN_SELCHANGE.
inline void Choose(platform::HWND page, int id, int index) {
  platform::ComboSetCurSel(page, id, index);
  platform::SendMessage(page, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::CBN_SELCHANGE), 0);
}

// A check box turned over: BN_CLICKED.
inline void Toggle(platform::HWND page, int id) {
  platform::CheckDlgButton(page, id,
                           platform::IsDlgButtonChecked(page, id) == platform::BST_CHECKED ? platform::BST_UNCHECKED
                                                                                           : platform::BST_CHECKED);
  platform::SendMessage(page, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED), 0);
}

// The radio button id of first..last checked: BN_CLICKED.
inline void ChooseRadio(platform::HWND page, int first, int last, int id) {
  platform::CheckRadioButton(page, first, last, id);
  platform::SendMessage(page, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED), 0);
}

// A slider let go at pos: NM_RELEASEDCAPTURE.
inline void Slide(platform::HWND page, int id, int pos) {
  platform::SliderSetPos(page, id, pos);
  platform::NMHDR hdr{platform::GetDlgItem(page, id), static_cast<platform::UINT_PTR>(id),
                      platform::NM_RELEASEDCAPTURE};
  platform::SendMessage(page, platform::WM_NOTIFY, static_cast<platform::WPARAM>(id),
                        reinterpret_cast<platform::LPARAM>(&hdr));
}

// An address typed: IPN_FIELDCHANGED.
inline void TypeAddress(platform::HWND page, int id, platform::DWORD ip) {
  platform::IpSetAddress(page, id, ip);
  platform::NMHDR hdr{platform::GetDlgItem(page, id), static_cast<platform::UINT_PTR>(id), platform::IPN_FIELDCHANGED};
  platform::SendMessage(page, platform::WM_NOTIFY, static_cast<platform::WPARAM>(id),
                        reinterpret_cast<platform::LPARAM>(&hdr));
}

// A click on the button itself, on the window thread.
inline void ClickButton(platform::HWND page, int id) {
  auto* button = dynamic_cast<QAbstractButton*>(platform::detail::WidgetOf(platform::GetDlgItem(page, id)));
  ASSERT_NE(button, nullptr) << id;
  platform::RunOnGuiThread([&] { button->click(); });
}

// Which of a page's controls a snapshot takes: those of these kinds (a
// static only with an id of its own), where told only the visible ones,
// and none of the ids left out.
struct Taken {
  std::vector<platform::ControlKind> kinds;
  bool visibleOnly = true;
  std::vector<int> leftOut = {};
};

// What the controls a snapshot takes hold, by id: the text of an edit, an
// address or a static, "sel N" of a combo, "check N" of a check box or radio
// button, "pos N" of a slider and the seconds of a time picker.
inline std::map<int, std::string> Snapshot(const CQvPage& page, const Taken& taken) {
  using platform::ControlKind;
  std::map<int, std::string> out;
  const platform::HWND h = page.GetSafeHwnd();
  for (const platform::ControlTemplate* c : platform::ControlsOf(page.Template())) {
    if (std::find(taken.kinds.begin(), taken.kinds.end(), c->kind) == taken.kinds.end()) continue;
    if (std::find(taken.leftOut.begin(), taken.leftOut.end(), c->id) != taken.leftOut.end()) continue;
    if (taken.visibleOnly && !platform::HasVisibleStyle(platform::GetDlgItem(h, c->id))) continue;
    switch (c->kind) {
      case ControlKind::Static:
        if (c->id > 0) out[c->id] = platform::GetDlgItemText(h, c->id);
        break;
      case ControlKind::Edit:
      case ControlKind::IpAddress: out[c->id] = platform::GetDlgItemText(h, c->id); break;
      case ControlKind::Combo: out[c->id] = "sel " + std::to_string(platform::ComboGetCurSel(h, c->id)); break;
      case ControlKind::Check:
      case ControlKind::Radio: out[c->id] = "check " + std::to_string(platform::IsDlgButtonChecked(h, c->id)); break;
      case ControlKind::Slider: out[c->id] = "pos " + std::to_string(platform::SliderGetPos(h, c->id)); break;
      case ControlKind::TimePicker: {
        const platform::SYSTEMTIME t = platform::DateTimeGetTime(h, c->id);
        out[c->id] = std::to_string(t.wHour * 3600 + t.wMinute * 60 + t.wSecond);
        break;
      }
      default: break;
    }
  }
  return out;
}

}  // namespace qv::test
