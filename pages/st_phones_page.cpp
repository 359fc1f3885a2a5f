/*
 * Turns packed BCD phone numbers into edit texts and back, and fills a second set of edits from a
 * names record. A load remembers each number's bytes with the text shown for them; a save writes
 * those bytes again when the text is unchanged and parses it otherwise. The remembered array is
 * guarded by a mutex and copied as a whole.
 */
#include "pages/st_phones_page.h"

#include <string>

#include "engine/profile_phone.h"
#include "platform/gui_thread.h"
#include "resources/st_pages_dialogs.h"

namespace qv {

using namespace platform;
using namespace resources::st_phones_page;

namespace {

// PhoneToBcd without the all-zero numbers it takes but that read back as none.
bool StoreNumber(const std::string& text, BcdPhone& target) {
  // Parses into a local, so target keeps its old bytes when the text is refused.
  BcdPhone phone{};
  if (!PhoneToBcd(text.c_str(), phone)) return false;
  // An empty text skips this test, because it is not meant to read back as a number.
  if (!text.empty() && !IsValidBcdPhone(phone)) return false;
  target = phone;
  return true;
}

}  // namespace

CQVSTTab_Phones::CQVSTTab_Phones(HWND parent) : CQvPage(kDialogId, parent) {
  for (int n = 0; n < kStPhoneCount; ++n) {
    OnCommand(kPhoneEdit[n], EN_CHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(kNameEdit[n], EN_CHANGE, [this] { NotifyProfileChanged(); });
  }
}

bool CQVSTTab_Phones::LoadFromProfile(const QVDRV_Profile_t& profile) {
  std::array<LoadedValue<BcdPhone>, kStPhoneCount> loaded;
  for (int n = 0; n < kStPhoneCount; ++n) {
    char text[kPhoneTextRoom];
    BcdToPhone(text, profile.StPhones[n]);
    loaded[n] = Loaded(profile.StPhones[n], std::string(text));
  }
  {
    std::lock_guard lock(loadedMutex_);
    loaded_ = loaded;
  }
  // The mutex is already released here. This call waits for the GUI thread to return a result, and
  // a SaveToProfile running there would wait for the mutex, so holding it could lock both.
  return RunOnGuiThread([&] {
    for (int n = 0; n < kStPhoneCount; ++n) SetDlgItemText(kPhoneEdit[n], loaded[n].text);
    return true;
  });
}

bool CQVSTTab_Phones::SaveToProfile(QVDRV_Profile_t& profile) {
  std::array<LoadedValue<BcdPhone>, kStPhoneCount> loaded;
  {
    std::lock_guard lock(loadedMutex_);
    loaded = loaded_;
  }
  for (int n = 0; n < kStPhoneCount; ++n) {
    const std::string text = GetDlgItemText(kPhoneEdit[n]);
    // Bytes that are no number (zeros, a stray nibble) show empty and stay.
    if (ShowsLoaded(loaded[n], text))
      profile.StPhones[n] = loaded[n].stored;
    else if (!StoreNumber(text, profile.StPhones[n]))
      return Refuse(kPhoneEdit[n]);
  }
  return true;
}

void CQVSTTab_Phones::LoadStNames(const StNamesRecord& names) {
  RunOnGuiThread([&] {
    for (int n = 0; n < kStPhoneCount; ++n) SetDlgItemText(kNameEdit[n], names.GetPhoneCustomName(n));
  });
}

void CQVSTTab_Phones::SaveStNames(StNamesRecord& names) {
  for (int n = 0; n < kStPhoneCount; ++n) names.SetPhoneName(n, GetDlgItemText(kNameEdit[n]));
}

}  // namespace qv
