#include "pages/oldest_main_page.h"

#include "engine/profile_pin.h"
#include "pages/page_helpers.h"
#include "platform/controls.h"
#include "resources/main_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

constexpr int kPinDigits = 8;

}  // namespace

CTab1_Main::CTab1_Main(HWND parent) : CMainPage(kDialogId, parent) {
  OnCommand(kPinEdit, EN_CHANGE, [this] { NotifyProfileChanged(); });
}

BOOL CTab1_Main::OnInitDialog() {
  CMainPage::OnInitDialog();
  EditLimitText(GetSafeHwnd(), kPinEdit, kPinDigits);
  return TRUE;
}

bool CTab1_Main::LoadFromProfile(const QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags;
  ProfileToFlags(flags, profile);
  char pin[128] = {};
  GetPin1Text(profile, pin);
  const std::string shown = PhoneOrPinText(pin);
  {
    std::lock_guard<std::mutex> lock(pinLock_);
    loadedPinText_ = shown;
  }
  SetDlgItemText(kPinEdit, shown);
  LoadSharedFlags(flags);
  return true;
}

std::string CTab1_Main::LoadedPinText() const {
  std::lock_guard<std::mutex> lock(pinLock_);
  return loadedPinText_;
}

bool CTab1_Main::SaveToProfile(QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags;
  ProfileToFlags(flags, profile);
  SaveSharedFlags(flags);
  // A digits-only text (the empty one too) is the new PIN; any other text,
  // such as the "---" of an empty PIN, keeps the stored one. So does the
  // loaded text: the word may hold more than its digits show.
  const std::string pin = GetDlgItemText(kPinEdit);
  if (pin != LoadedPinText() && IsDigitsOnly(pin) && !SetPin1(profile, pin.c_str())) return Refuse(kPinEdit);
  FlagsToProfile(flags, profile);
  return true;
}

}  // namespace qv
