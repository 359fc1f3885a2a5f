/*
 * Edits the name and key of two access points together with their use flags. The table kTexts
 * drives loading and saving: its index also selects the entry of loaded_, against which SaveText
 * tells an untouched field from an edited one. The profile's bytes are in code page 1251 and the
 * controls' text in UTF-8, so the conversion happens on the way in and out. Flags are gathered in
 * a local and written after the last text is accepted.
 */
#include "pages/wifi_access_points_page.h"

#include <cstring>

#include "engine/profile_flags.h"
#include "engine/profile_text.h"
#include "pages/page_controls.h"
#include "platform/codepage.h"
#include "platform/gui_thread.h"
#include "resources/access_points_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::access_points_page;

namespace {

// The four texts in save order: point 1 SSID and key, then point 2.
struct TextField {
  int point;  // 0 or 1
  int kind;
  int edit;
};
// The order is relied on elsewhere: SaveOnWindowThread takes indexes 0 and 1 as point 1, and 2 and
// 3 as point 2.
constexpr TextField kTexts[] = {
    {0, kConnSsid, kSsidEdit[0]},
    {0, kConnWifiKey, kKeyEdit[0]},
    {1, kConnSsid, kSsidEdit[1]},
    {1, kConnWifiKey, kKeyEdit[1]},
};

std::string StoredText(const TextField& f, const QVDRV_Profile_t& profile) {
  char text[kConnTextRoom] = {};
  if (f.point == 0)
    GetConn1Text(f.kind, profile, text);
  else
    GetConn2Text(f.kind, profile, text);
  return text;
}

}  // namespace

CQVWifiTab_GSM::CQVWifiTab_GSM(HWND parent) : CWindowThreadPage(kDialogId, parent) {
  for (const TextField& f : kTexts) OnCommand(f.edit, EN_CHANGE, [this] { NotifyProfileChanged(); });
  OnClicked(kUseCheck[0], [this] { OnUseClicked(0); });
  OnClicked(kUseCheck[1], [this] { OnUseClicked(1); });
  OnClicked(kOpenNetworksCheck, [this] { NotifyProfileChanged(); });
}

bool CQVWifiTab_GSM::SaveToProfile(QVDRV_Profile_t& profile) {
  // The whole save runs on the GUI thread, so the controls and loaded_ are read there and not on
  // the caller's thread.
  return RunOnGuiThread([&] { return SaveOnWindowThread(profile); });
}

bool CQVWifiTab_GSM::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    // Remembered before the edit is filled, because SetDlgItemText raises EN_CHANGE and with it a
    // profile notice.
    loaded_[i] = Cp1251ToUtf8(StoredText(kTexts[i], profile));
    SetDlgItemText(kTexts[i].edit, loaded_[i]);
  }
  // Without this flag an empty edit on a page never loaded would equal the empty loaded_ entry and
  // be taken for untouched.
  hasLoaded_ = true;
  SetChecked(self, kOpenNetworksCheck, flags.WifiOpenNetworks != 0);
  SetChecked(self, kUseCheck[0], flags.WifiUseAp1 != 0);
  SetChecked(self, kUseCheck[1], flags.WifiUseAp2 != 0);
  ApplyUseRule(0);
  ApplyUseRule(1);
  return true;
}

bool CQVWifiTab_GSM::SaveText(int field, QVDRV_Profile_t& profile) const {
  const TextField& f = kTexts[field];
  const std::string shown = GetDlgItemText(f.edit);
  if (hasLoaded_ && shown == loaded_[static_cast<size_t>(field)]) {
    // As loaded: the stored bytes stay, unless the controller cannot take them.
    return StoredText(f, profile).size() <= ConnTextLimit(f.kind, f.point + 1);
  }
  // Lengths are judged after conversion: 20 Cyrillic letters take 40 bytes in UTF-8 but 20 here,
  // within the SSID's 32.
  const std::string text = Utf8ToCp1251(shown);
  // An embedded zero would end the text early: refused like a long one.
  if (std::strlen(text.c_str()) != text.size()) return false;
  return f.point == 0 ? SetConn1Text(f.kind, profile, text.c_str()) : SetConn2Text(f.kind, profile, text.c_str());
}

bool CQVWifiTab_GSM::SaveOnWindowThread(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  flags.WifiUseAp1 = IsChecked(self, kUseCheck[0]) ? 1 : 0;
  for (int field : {0, 1})
    if (!SaveText(field, profile)) return Refuse(kTexts[field].edit);
  flags.WifiUseAp2 = IsChecked(self, kUseCheck[1]) ? 1 : 0;
  for (int field : {2, 3})
    if (!SaveText(field, profile)) return Refuse(kTexts[field].edit);
  flags.WifiOpenNetworks = IsChecked(self, kOpenNetworksCheck) ? 1 : 0;
  FlagsToProfile(flags, profile);
  return true;
}

void CQVWifiTab_GSM::SetModelOptions(int variantFlagA) { Remember(variantFlagA_, variantFlagA); }

void CQVWifiTab_GSM::ApplyUseRule(int point) {
  const HWND self = GetSafeHwnd();
  const bool use = IsChecked(self, kUseCheck[point]);
  // Greying is all that happens: the texts of an unused point are still saved, and can still be
  // refused.
  EnableControl(self, kSsidEdit[point], use);
  EnableControl(self, kKeyEdit[point], use);
}

void CQVWifiTab_GSM::OnUseClicked(int point) {
  ApplyUseRule(point);
  NotifyProfileChanged();
}

}  // namespace qv
