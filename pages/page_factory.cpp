#include "pages/page_factory.h"

#include "pages/all_pages.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/st_events_page.h"
#include "pages/st_param_list_page.h"
#include "pages/st_rule_list_page.h"

namespace qv {

std::unique_ptr<CQvPage> CreatePage(int dialogId, HWND parent) {
  switch (dialogId) {
    case CTab1_Main::kDialogId: return std::make_unique<CTab1_Main>(parent);
    case CTab2_Registrator::kDialogId: return std::make_unique<CTab2_Registrator>(parent);
    case CTab3_GSMGPRS::kDialogId: return std::make_unique<CTab3_GSMGPRS>(parent);
    case CTab4_GSMSMS::kDialogId: return std::make_unique<CTab4_GSMSMS>(parent);
    case CTab5_Sound::kDialogId: return std::make_unique<CTab5_Sound>(parent);
    case CTab6_InConfig::kDialogId: return std::make_unique<CTab6_InConfig>(parent);
    case CQV3Tab1_Main::kDialogId: return std::make_unique<CQV3Tab1_Main>(parent);
    case CQV3Tab2_Registrator::kDialogId: return std::make_unique<CQV3Tab2_Registrator>(parent);
    case CQV3Tab3_Internet::kDialogId: return std::make_unique<CQV3Tab3_Internet>(parent);
    case CQV3Tab4_GSMSMS::kDialogId: return std::make_unique<CQV3Tab4_GSMSMS>(parent);
    case CQV3Tab5_Sound::kDialogId: return std::make_unique<CQV3Tab5_Sound>(parent);
    case CQV3Tab6_InConfig::kDialogId: return std::make_unique<CQV3Tab6_InConfig>(parent);
    case CQV3Tab7_RFID::kDialogId: return std::make_unique<CQV3Tab7_RFID>(parent);
    case CQV3Tab8InCondition::kDialogId: return std::make_unique<CQV3Tab8InCondition>(parent);
    case CQV3Tab_GSM::kDialogId: return std::make_unique<CQV3Tab_GSM>(parent);
    case CQVWifiTab1_Main::kDialogId: return std::make_unique<CQVWifiTab1_Main>(parent);
    case CQVWifiTab3_Internet::kDialogId: return std::make_unique<CQVWifiTab3_Internet>(parent);
    case CQVWifiTab_GSM::kDialogId: return std::make_unique<CQVWifiTab_GSM>(parent);
    case CQVSTTab6_InConfig::kDialogId: return std::make_unique<CQVSTTab6_InConfig>(parent);
    case CQVSTTab2_Registrator::kDialogId: return std::make_unique<CQVSTTab2_Registrator>(parent);
    case CQVSTTab_FSMList::kDialogId: return std::make_unique<CQVSTTab_FSMList>(parent);
    case CQVSTTab_ParamList::kDialogId: return std::make_unique<CQVSTTab_ParamList>(parent);
    case CQVSTTab_InCondition::kDialogId: return std::make_unique<CQVSTTab_InCondition>(parent);
    case CQVSTTab_Phones::kDialogId: return std::make_unique<CQVSTTab_Phones>(parent);
    case CQVSTTab_States::kDialogId: return std::make_unique<CQVSTTab_States>(parent);
    case CQVSTTab_TimeEvents::kDialogId: return std::make_unique<CQVSTTab_TimeEvents>(parent);
    case CQVSTTab_ParamEvents::kDialogId: return std::make_unique<CQVSTTab_ParamEvents>(parent);
    default: return nullptr;
  }
}

}  // namespace qv
