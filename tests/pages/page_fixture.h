// Shared fixture of the page tests: a page created inside a frame
// dialog with a recording NotifyWnd, user actions sent as the controls send
// them, and a seeded profile whose every byte is filled.
#pragma once
#include <gtest/gtest.h>
#include <QPalette>
#include <QWidget>

#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/profile.h"
#include "engine/profile_codec.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_phone.h"
#include "pages/page.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"
#include "raw_profile.h"

namespace pages_test {

using qv::QVDRV_Profile_t;

// One message at NotifyWnd.
struct Msg {
  platform::UINT msg;
  platform::WPARAM wParam;
  platform::LPARAM lParam;
  bool operator==(const Msg&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Msg& m) {
  const char* name = m.msg == platform::WM_QV_PROFILE_CHANGED ? "CHANGED"
                     : m.msg == platform::WM_QV_TEST_REQUEST  ? "TEST_REQUEST"
                     : m.msg == platform::WM_QV_INPUT_MODE    ? "INPUT_MODE"
                                                              : "?";
  return os << name << "(" << m.wParam << ", " << m.lParam << ")";
}

inline const Msg kChanged{platform::WM_QV_PROFILE_CHANGED, 0, 0};

// n change notices.
inline std::vector<Msg> Changes(size_t n) { return std::vector<Msg>(n, kChanged); }

// A phone number as its stored BCD form, and back to its digits.
inline qv::BcdPhone Phone(const char* digits) {
  qv::BcdPhone phone{};
  EXPECT_TRUE(qv::PhoneToBcd(digits, phone));
  return phone;
}
inline std::string Digits(const qv::BcdPhone& phone) {
  char text[qv::kPhoneTextRoom] = {};
  qv::BcdToPhone(text, phone);
  return text;
}

// A view of the profile: its record, read from the profile and written back.
template <class V, void (*Read)(V&, const QVDRV_Profile_t&), void (*Write)(const V&, QVDRV_Profile_t&)>
struct ProfileView {
  static V Of(const QVDRV_Profile_t& p) {
    V view{};
    Read(view, p);
    return view;
  }
  // Applies change to the view and writes it back.
  template <class F>
  static void Edit(QVDRV_Profile_t& p, F change) {
    V view = Of(p);
    change(view);
    Write(view, p);
  }
};
using FlagView = ProfileView<qv::QVDRV_Flags_t, qv::ProfileToFlags, qv::FlagsToProfile>;
using InputCfgView = ProfileView<qv::QVDRV_InputCfg_t, qv::ProfileToInputCfg, qv::InputCfgToProfile>;

template <class F>
void EditFlags(QVDRV_Profile_t& p, F change) {
  FlagView::Edit(p, change);
}
template <class F>
void EditInputCfg(QVDRV_Profile_t& p, F change) {
  InputCfgView::Edit(p, change);
}
inline qv::QVDRV_Flags_t FlagsOf(const QVDRV_Profile_t& p) { return FlagView::Of(p); }
inline qv::QVDRV_InputCfg_t InputCfgOf(const QVDRV_Profile_t& p) { return InputCfgView::Of(p); }

// Every byte drawn from the seed, the fields wider than their wire slot kept
// to it, then the flag and input words made consistent the way the engine's
// views write them (their ExtFlags copies equal), so that only a page's own
// doings remain.
inline QVDRV_Profile_t SeededProfile(uint32_t seed) {
  QVDRV_Profile_t p = RawProfile(seed);
  p.ExtMarker = qv::kExtMarkerValid;
  EditFlags(p, [](qv::QVDRV_Flags_t&) {});
  EditInputCfg(p, [](qv::QVDRV_InputCfg_t&) {});
  return p;
}

// The captions of every static and group box of a template, in order.
inline void CollectCaptions(const std::vector<platform::ControlTemplate>& controls, std::vector<std::string>& out) {
  for (const auto& c : controls) {
    if ((c.kind == platform::ControlKind::Static || c.kind == platform::ControlKind::Group) && !c.text.empty())
      out.push_back(c.text);
    CollectCaptions(c.children, out);
  }
}

inline std::vector<std::string> CaptionsOf(const platform::DialogTemplate& tpl) {
  std::vector<std::string> out;
  CollectCaptions(tpl.controls, out);
  return out;
}

// Byte offsets where two profiles differ.
inline std::vector<size_t> DifferentBytes(const QVDRV_Profile_t& a, const QVDRV_Profile_t& b) {
  std::vector<size_t> at;
  const auto* x = reinterpret_cast<const uint8_t*>(&a);
  const auto* y = reinterpret_cast<const uint8_t*>(&b);
  for (size_t i = 0; i < sizeof a; ++i)
    if (x[i] != y[i]) at.push_back(i);
  return at;
}

inline bool SameBytes(const QVDRV_Profile_t& a, const QVDRV_Profile_t& b) { return DifferentBytes(a, b).empty(); }

// The page as the tab host leaves it for a controller of this wire layout.
inline void ApplyLayout(qv::CQvPage& page, uint8_t type, uint32_t fw) {
  qv::QVDRV_CarriedBits_t carried;
  qv::ProfilCarriedBits(carried, type, fw);
  page.SetCarried(&carried);
}

// Zero-padded text field.
template <size_t N>
void SetField(char (&field)[N], const std::string& bytes) {
  std::memset(field, 0, N);
  std::memcpy(field, bytes.data(), std::min(bytes.size(), N));
}

// A page of class P inside a frame dialog, loaded and saved by the test.
template <class P>
class PageTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::EnsureApplication();
    BeforeCreate();
    ASSERT_TRUE(frame_.Create());
    ASSERT_TRUE(page.Create(frame_.GetSafeHwnd()));
    page.NotifyWnd = notify.GetSafeHwnd();
    h = page.GetSafeHwnd();
  }
  void TearDown() override {
    page.DestroyWindow();
    frame_.DestroyWindow();
  }

  // What a test does before the page is made.
  virtual void BeforeCreate() {}

  std::vector<Msg> Messages() const {
    std::vector<Msg> out;
    for (const auto& r : notify.Records()) out.push_back({r.msg, r.wParam, r.lParam});
    return out;
  }
  void ClearMessages() { notify.Clear(); }

  // The user's actions, reported as the controls report them.
  void Choose(int id, int index) {
    platform::ComboSetCurSel(h, id, index);
    platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::CBN_SELCHANGE), 0);
  }
  void Click(int id) {
    SetCheck(id, !Checked(id));
    platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED), 0);
  }
  void ClickRadio(int first, int last, int id) {
    platform::CheckRadioButton(h, first, last, id);
    platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::BN_CLICKED), 0);
  }
  void Type(int id, const std::string& text) { platform::SetDlgItemText(h, id, text); }
  void Slide(int id, int pos) {
    platform::SliderSetPos(h, id, pos);
    platform::NMHDR hdr{platform::GetDlgItem(h, id), static_cast<platform::UINT_PTR>(id), platform::NM_RELEASEDCAPTURE};
    platform::SendMessage(h, platform::WM_NOTIFY, static_cast<platform::WPARAM>(id),
                          reinterpret_cast<platform::LPARAM>(&hdr));
  }
  void LoseFocus(int id) {
    platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(id, platform::EN_KILLFOCUS), 0);
  }

  // Control state.
  std::string Text(int id) const { return platform::GetDlgItemText(h, id); }
  int Sel(int id) const { return platform::ComboGetCurSel(h, id); }
  bool Checked(int id) const { return platform::IsDlgButtonChecked(h, id) == platform::BST_CHECKED; }
  void SetCheck(int id, bool on) const {
    platform::CheckDlgButton(h, id, on ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  }
  bool Enabled(int id) const { return platform::IsWindowEnabled(platform::GetDlgItem(h, id)); }
  bool Shown(int id) const { return platform::HasVisibleStyle(platform::GetDlgItem(h, id)); }
  // The text colour a static paints with.
  platform::COLORREF TextColor(int id) const {
    QColor c;
    platform::RunOnGuiThread([&] {
      c = platform::detail::WidgetOf(platform::detail::ControlOf(h, id))->palette().color(QPalette::WindowText);
    });
    return platform::RGB(c.red(), c.green(), c.blue());
  }
  std::vector<std::string> Items(int id) const {
    std::vector<std::string> items;
    for (int i = 0; i < platform::ComboGetCount(h, id); ++i) items.push_back(platform::ComboGetLBText(h, id, i));
    return items;
  }
  // The enabled state of each id.
  std::map<int, bool> EnabledOf(std::initializer_list<int> ids) const {
    std::map<int, bool> out;
    for (int id : ids) out[id] = Enabled(id);
    return out;
  }

  // Loads p and saves into a copy; the save's result and the copy.
  bool LoadSave(const QVDRV_Profile_t& p, QVDRV_Profile_t& saved) {
    page.LoadFromProfile(p);
    saved = p;
    return page.SaveToProfile(saved);
  }
  // Saves into a copy of in; the save's result into ok when asked.
  QVDRV_Profile_t Saved(const QVDRV_Profile_t& in, bool* ok = nullptr) {
    QVDRV_Profile_t out = in;
    const bool saved = page.SaveToProfile(out);
    if (ok) *ok = saved;
    return out;
  }
  // A save now takes p and gives every byte of it back; the saved copy.
  QVDRV_Profile_t ExpectSaveGivesBack(const QVDRV_Profile_t& p) {
    QVDRV_Profile_t saved = p;
    EXPECT_TRUE(page.SaveToProfile(saved));
    EXPECT_TRUE(SameBytes(p, saved));
    return saved;
  }
  // Loads p and expects the save to refuse it at control.
  void ExpectRefusedAt(const QVDRV_Profile_t& p, int control) {
    QVDRV_Profile_t saved{};
    EXPECT_FALSE(LoadSave(p, saved));
    EXPECT_EQ(page.RefusedControl(), control);
  }

  // An action of the user and what it sends at NotifyWnd.
  struct Sends {
    std::string what;
    std::function<void()> act;
    std::vector<Msg> sent;
  };
  void ExpectSent(const std::vector<Sends>& cases) {
    for (const Sends& c : cases) {
      ClearMessages();
      c.act();
      EXPECT_EQ(Messages(), c.sent) << c.what;
    }
  }
  // Each action, named, sends one change notice.
  void ExpectOneChangeEach(const std::vector<std::pair<std::string, std::function<void()>>>& actions) {
    for (const auto& [what, act] : actions) {
      ClearMessages();
      act();
      EXPECT_EQ(Messages(), Changes(1)) << what;
    }
  }
  // Each action, by its index, sends one change notice.
  void ExpectOneChangeEach(const std::vector<std::function<void()>>& actions) {
    for (size_t i = 0; i < actions.size(); ++i) {
      ClearMessages();
      actions[i]();
      EXPECT_EQ(Messages(), Changes(1)) << i;
    }
  }

  P page;
  platform::RecordingWindow notify;
  platform::HWND h{};

 private:
  platform::CDialog frame_{platform::tpl::Dialog(9209, "", {}).Style(platform::dialog_style::Resizable)};
};

}  // namespace pages_test
