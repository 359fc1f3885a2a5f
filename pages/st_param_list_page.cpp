/*
 * Fills and reads a table of parameter rows, converting the argument texts between the profile's
 * CP1251 and the dialog's UTF-8. A load remembers each row's stored word with the item and text
 * shown for it. A save compares the controls with that memory, converts the rows that differ and
 * puts the other words back bit for bit, so it relies on the load before it. The memory is shared
 * under a mutex and copied to or from a local array, which keeps window calls outside the lock.
 * Names go through a names record instead of the profile.
 */
#include "pages/st_param_list_page.h"

#include <cstring>
#include <string>

#include "engine/profile_st_tables.h"
#include "pages/st_param_kinds.h"
#include "platform/codepage.h"
#include "platform/combo.h"
#include "resources/st_rule_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

CQVSTTab_ParamList::CQVSTTab_ParamList(HWND parent) : CQvPage(kDialogId, parent) {
  for (const StParamRowIds& ids : kStParamRowIds) {
    OnCommand(ids.type, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(ids.argument, EN_CHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(ids.name, EN_CHANGE, [this] { NotifyProfileChanged(); });
  }
}

BOOL CQVSTTab_ParamList::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  // The position in this list is the stored type code, so item 0 is type 0.
  const std::vector<std::string> kinds(kStParamKindNames.begin(), kStParamKindNames.end());
  for (const StParamRowIds& ids : kStParamRowIds) {
    ComboAppendItems(self, {ids.type}, kinds);
    ComboSetCurSel(self, ids.type, 0);
  }
  return TRUE;
}

namespace {

constexpr const char* kInputTag = "N:";
constexpr unsigned long long kArgumentMax = 0x03FFFFFF;  // 26 bits

// False when the digits after the first "N:" make a number wider than the
// argument's 26 bits.
bool ArgumentFits(const std::string& text) {
  const size_t at = text.find(kInputTag);
  // Without the tag there is no number that could be too wide.
  if (at == std::string::npos) return true;
  unsigned long long value = 0;
  // Skips the two characters of the tag and stops at the first non-digit: "N:12ab" gives 12, and
  // "N:" alone gives 0, which fits.
  for (size_t i = at + 2; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // Tested after each digit, so value stays far below the 64-bit limit however many digits
    // follow. "N:67108863" passes and "N:67108864" does not.
    if (value > kArgumentMax) return false;
  }
  return true;
}

}  // namespace

bool CQVSTTab_ParamList::LoadFromProfile(const QVDRV_Profile_t& profile) {
  StParamListView view;
  ProfileToParamList(view, profile);
  std::array<LoadedRow, kStParamRows> loaded;
  // A type code without a name becomes -1, the same index an empty combo reports, so an untouched
  // row of that kind still compares equal in SaveToProfile.
  for (int i = 0; i < kStParamRows; ++i)
    loaded[i] = {view.Types[i] < kStParamKindNames.size() ? view.Types[i] : -1,
                 Loaded(profile.StParams[i], Cp1251ToUtf8(view.Texts[i]))};
  {
    std::lock_guard lock(loadedMutex_);
    loaded_ = loaded;
  }
  const HWND self = GetSafeHwnd();
  for (int i = 0; i < kStParamRows; ++i) {
    ComboSetCurSel(self, kStParamRowIds[i].type, loaded[i].type);
    SetDlgItemText(kStParamRowIds[i].argument, loaded[i].word.text);
  }
  return true;
}

bool CQVSTTab_ParamList::SaveToProfile(QVDRV_Profile_t& profile) {
  std::array<LoadedRow, kStParamRows> loaded;
  {
    std::lock_guard lock(loadedMutex_);
    loaded = loaded_;
  }
  StParamListView view;
  ProfileToParamList(view, profile);
  bool kept[kStParamRows] = {};
  const HWND self = GetSafeHwnd();
  for (int i = 0; i < kStParamRows; ++i) {
    const int type = ComboGetCurSel(self, kStParamRowIds[i].type);
    const std::string typed = GetDlgItemText(kStParamRowIds[i].argument);
    // A row as loaded keeps its word: a type without an item, an argument
    // that its text does not show.
    kept[i] = type == loaded[i].type && ShowsLoaded(loaded[i].word, typed);
    if (kept[i]) continue;
    // The length is measured after conversion: a Cyrillic letter takes two bytes in UTF-8 but one
    // in CP1251, so the room is counted in characters.
    const std::string text = Utf8ToCp1251(typed);
    // With no item selected and only the argument edited, the type already in the view stays.
    if (type >= 0) view.Types[i] = static_cast<uint8_t>(type);
    // Only a digital input stores the number of its text.
    if (text.size() >= kStParamTextRoom || (view.Types[i] == 0 && !ArgumentFits(text)))
      return Refuse(kStParamRowIds[i].argument);
    // Clears the whole slot first, so no tail of a longer old text remains and a zero follows the
    // new one; the size test above leaves room for it.
    std::memset(view.Texts[i], 0, kStParamTextRoom);
    std::memcpy(view.Texts[i], text.data(), text.size());
  }
  // Packing rebuilds words from what the view can express, so the kept words are restored after
  // it. In the opposite order the packing would overwrite them.
  ParamListToProfile(view, profile);
  for (int i = 0; i < kStParamRows; ++i)
    if (kept[i]) profile.StParams[i] = loaded[i].word.stored;
  return true;
}

void CQVSTTab_ParamList::LoadStNames(const StNamesRecord& names) {
  for (int i = 0; i < kStParamRows; ++i) SetDlgItemText(kStParamRowIds[i].name, names.GetParamCustomName(i));
}

void CQVSTTab_ParamList::SaveStNames(StNamesRecord& names) {
  for (int i = 0; i < kStParamRows; ++i) names.SetParamName(i, GetDlgItemText(kStParamRowIds[i].name));
}

}  // namespace qv
