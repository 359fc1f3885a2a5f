/*
 * Shows one function code per output and writes the codes back into a single flags word. The list
 * of names serves both as the content of the combos and as the limit of what can be shown. Load
 * and save each unpack the flags afresh from the profile they are given, so no codes are kept in
 * the page between calls.
 */
#include "pages/st_outputs_page.h"

#include "engine/profile_flags.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/page_helpers.h"
#include "pages/st_kept_values.h"
#include "platform/gui_thread.h"
#include "resources/st_pages_dialogs.h"

namespace qv {

using namespace platform;
using resources::st_outputs_page::kModeCombo;

const std::vector<std::string>& StOutputFunctionNames() {
  // The position in this list is what gets stored, not the number in the text, so moving or
  // removing an entry changes the meaning of saved profiles.
  static const std::vector<std::string> names = {"(00) Изменяемый пользователем",
                                                 "(01) Охрана (Сирена)",
                                                 "(02) Охрана (Индикация)",
                                                 "(03) Охрана (Блокировка)",
                                                 "(04) Коммутатор RS232 (1)",
                                                 "(05) Коммутатор RS232 (0)",
                                                 "(06) Входящий звонок",
                                                 "(07) Функция входов",
                                                 "(08) Всегда 1",
                                                 "(09) Всегда 0"};
  return names;
}

CQVSTTab_InCondition::CQVSTTab_InCondition(HWND parent) : CQvPage(kDialogId, parent) {
  for (int id : kModeCombo) OnCommand(id, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
}

BOOL CQVSTTab_InCondition::OnInitDialog() {
  CQvPage::OnInitDialog();
  // The items must be in place before a load, which selects them by index.
  for (int id : kModeCombo) ComboAppendItems(GetSafeHwnd(), {id}, StOutputFunctionNames());
  return TRUE;
}

bool CQVSTTab_InCondition::LoadFromProfile(const QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  const unsigned code[8] = {flags.StOut1Mode, flags.StOut2Mode, flags.StOut3Mode, flags.StOut4Mode,
                            flags.StOut5Mode, flags.StOut6Mode, flags.StOut7Mode, flags.StOut8Mode};
  return RunOnGuiThread([&] {
    const HWND self = GetSafeHwnd();
    for (int n = 0; n < 8; ++n) {
      // Ten names give items 0 to 9. A stored 12 empties the combo, and saving without a new
      // choice writes 12 back.
      if (code[n] < StOutputFunctionNames().size())
        Select(self, kModeCombo[n], static_cast<int>(code[n]));
      else
        ClearComboSelection(self, kModeCombo[n]);
    }
    return true;
  });
}

bool CQVSTTab_InCondition::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  // Starting from the stored flags keeps the fields that this page does not show.
  ProfileToFlags(flags, profile);
  const unsigned stored[8] = {flags.StOut1Mode, flags.StOut2Mode, flags.StOut3Mode, flags.StOut4Mode,
                              flags.StOut5Mode, flags.StOut6Mode, flags.StOut7Mode, flags.StOut8Mode};
  uint8_t code[8];
  // Four bits hold codes 0..15, so a kept code without a name still fits.
  for (int n = 0; n < 8; ++n) code[n] = LowBits(KeptCode(self, kModeCombo[n], static_cast<int>(stored[n])), 4);
  flags.StOut1Mode = code[0];
  flags.StOut2Mode = code[1];
  flags.StOut3Mode = code[2];
  flags.StOut4Mode = code[3];
  flags.StOut5Mode = code[4];
  flags.StOut6Mode = code[5];
  flags.StOut7Mode = code[6];
  flags.StOut8Mode = code[7];
  // FlagsToProfile works on a copy, so whatever it changes outside the word at 392 is dropped.
  QVDRV_Profile_t packed = profile;
  FlagsToProfile(flags, packed);
  TakeWords(packed, profile, {kFlags392At});
  return true;
}

}  // namespace qv
