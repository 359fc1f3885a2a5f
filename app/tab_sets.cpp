/*
 * Maps each model kind to fixed lists of page dialog ids, taking ids and titles from the page
 * classes without making a page. Lists that depend on a kind are built anew on each call and
 * belong to the caller, while the three orders over all 25 pages are built once and shared by
 * reference. One page can serve several kinds, so its id may stand in several tab sets. Each tab's
 * id also stands in its kind's save list and in the three full orders; a new tab has to be entered
 * there too to keep this so.
 */
#include "app/tab_sets.h"

#include <algorithm>

#include "app/tab_host.h"
#include "pages/all_pages.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/st_events_page.h"
#include "pages/st_param_list_page.h"
#include "pages/st_rule_list_page.h"

namespace qv {

namespace {

// Reads static members of the page class alone, so a page lacking kTabTitle or kDialogId fails at
// compile time.
template <class Page>
TabEntry Tab() {
  return {Page::kTabTitle, Page::kDialogId};
}

template <class Page>
TabEntry Tab(const char* title) {
  return {title, Page::kDialogId};
}

}  // namespace

// Only the GSM kinds read variant; the other kinds give the same tabs whatever its value.
std::vector<TabEntry> TabSetOf(ModelKind kind, int variant) {
  switch (kind) {
    case ModelKind::kOldest:
      return {Tab<CTab1_Main>(),    Tab<CTab6_InConfig>(), Tab<CTab2_Registrator>(),
              Tab<CTab3_GSMGPRS>(), Tab<CTab4_GSMSMS>(),   Tab<CTab5_Sound>()};
    case ModelKind::kGsm3:
    case ModelKind::kGsm4:
    // The braces give tabs a scope of its own: without them the later case labels would jump past
    // its initialisation, which C++ rejects.
    case ModelKind::kGsm5: {
      std::vector<TabEntry> tabs = {Tab<CQV3Tab1_Main>(),        Tab<CQV3Tab6_InConfig>(), Tab<CQV3Tab8InCondition>(),
                                    Tab<CQV3Tab2_Registrator>(), Tab<CQV3Tab_GSM>(),       Tab<CQV3Tab3_Internet>(),
                                    Tab<CQV3Tab4_GSMSMS>()};
      // Added before the RFID tab so that RFID stays last. Variant 0 gives nine tabs with sound at
      // index 7 and RFID at 8; another variant gives eight, with RFID at 7.
      if (variant == 0) tabs.push_back(Tab<CQV3Tab5_Sound>());
      tabs.push_back(Tab<CQV3Tab7_RFID>());
      return tabs;
    }
    // Three pages are WiFi's own and four are shared with the GSM kinds, so a change to a shared
    // page shows in both. There is no SMS or sound tab.
    case ModelKind::kWifi:
      return {Tab<CQVWifiTab1_Main>(),     Tab<CQV3Tab6_InConfig>(), Tab<CQV3Tab8InCondition>(),
              Tab<CQV3Tab2_Registrator>(), Tab<CQVWifiTab_GSM>(),    Tab<CQVWifiTab3_Internet>(),
              Tab<CQV3Tab7_RFID>()};
    // Six of the thirteen pages are the GSM kinds' own classes. The sound tab is here for every
    // variant.
    case ModelKind::kSt:
      return {Tab<CQV3Tab1_Main>(),         Tab<CQVSTTab6_InConfig>(), Tab<CQVSTTab_InCondition>(),
              Tab<CQVSTTab2_Registrator>(), Tab<CQV3Tab_GSM>(),        Tab<CQV3Tab3_Internet>(),
              Tab<CQV3Tab4_GSMSMS>(),       Tab<CQV3Tab5_Sound>(),     Tab<CQV3Tab7_RFID>(),
              Tab<CQVSTTab_FSMList>(),      Tab<CQVSTTab_ParamList>(), Tab<CQVSTTab_States>(),
              Tab<CQVSTTab_Phones>()};
    default: return {};
  }
}

// Covers all kinds at once, so a caller that wants one kind must pick out its pages. The vector is
// filled on the first call and the reference stays valid until the program's static objects are
// destroyed.
const std::vector<int>& LoadOrder() {
  static const std::vector<int> order = {
      CTab1_Main::kDialogId,           CTab2_Registrator::kDialogId,     CTab3_GSMGPRS::kDialogId,
      CTab4_GSMSMS::kDialogId,         CTab5_Sound::kDialogId,           CTab6_InConfig::kDialogId,
      CQV3Tab1_Main::kDialogId,        CQV3Tab2_Registrator::kDialogId,  CQV3Tab3_Internet::kDialogId,
      CQV3Tab5_Sound::kDialogId,       CQV3Tab4_GSMSMS::kDialogId,       CQV3Tab_GSM::kDialogId,
      CQV3Tab6_InConfig::kDialogId,    CQV3Tab7_RFID::kDialogId,         CQV3Tab8InCondition::kDialogId,
      CQVWifiTab1_Main::kDialogId,     CQVWifiTab3_Internet::kDialogId,  CQVWifiTab_GSM::kDialogId,
      CQVSTTab6_InConfig::kDialogId,   CQVSTTab2_Registrator::kDialogId, CQVSTTab_FSMList::kDialogId,
      CQVSTTab_InCondition::kDialogId, CQVSTTab_ParamList::kDialogId,    CQVSTTab_States::kDialogId,
      CQVSTTab_Phones::kDialogId,
  };
  return order;
}

// Follows its own sequence, not that of the tabs: the oldest kind's CTab6_InConfig is the second
// tab but is saved last.
std::vector<SaveEntry> SaveOrderOf(ModelKind kind) {
  using namespace page_error;
  switch (kind) {
    // The sound and input pages have error bits of their own here, not the kVoice and kInputs of
    // the newer kinds.
    case ModelKind::kOldest:
      return {{CTab1_Main::kDialogId, kMain},         {CTab2_Registrator::kDialogId, kRecording},
              {CTab3_GSMGPRS::kDialogId, kInternet},  {CTab4_GSMSMS::kDialogId, kSms},
              {CTab5_Sound::kDialogId, kOldestVoice}, {CTab6_InConfig::kDialogId, kOldestInputs}};
    case ModelKind::kGsm3:
    case ModelKind::kGsm4:
    case ModelKind::kGsm5:
      // There is no variant to consult, so all nine pages are listed, CQV3Tab5_Sound included,
      // even where TabSetOf leaves its tab out.
      return {{CQV3Tab1_Main::kDialogId, kMain},
              {CQV3Tab2_Registrator::kDialogId, kRecording},
              {CQV3Tab3_Internet::kDialogId, kInternet},
              {CQV3Tab4_GSMSMS::kDialogId, kSms},
              {CQV3Tab_GSM::kDialogId, kSim},
              {CQV3Tab5_Sound::kDialogId, kVoice},
              {CQV3Tab6_InConfig::kDialogId, kInputs},
              {CQV3Tab7_RFID::kDialogId, kPeripherals},
              {CQV3Tab8InCondition::kDialogId, kOutputs}};
    case ModelKind::kWifi:
      return {{CQVWifiTab1_Main::kDialogId, kMain},         {CQV3Tab2_Registrator::kDialogId, kRecording},
              {CQVWifiTab3_Internet::kDialogId, kInternet}, {CQVWifiTab_GSM::kDialogId, kSim},
              {CQV3Tab6_InConfig::kDialogId, kInputs},      {CQV3Tab7_RFID::kDialogId, kPeripherals},
              {CQV3Tab8InCondition::kDialogId, kOutputs}};
    case ModelKind::kSt:
      // Thirteen pages share eleven bits: kInputs stands for both CQVSTTab6_InConfig and
      // CQVSTTab_States, and kStRules for both CQVSTTab_FSMList and CQVSTTab_Phones. A set bit
      // therefore does not tell which page of the pair failed.
      return {{CQV3Tab1_Main::kDialogId, kMain},
              {CQVSTTab2_Registrator::kDialogId, kRecording},
              {CQV3Tab3_Internet::kDialogId, kInternet},
              {CQV3Tab4_GSMSMS::kDialogId, kSms},
              {CQV3Tab_GSM::kDialogId, kSim},
              {CQV3Tab5_Sound::kDialogId, kVoice},
              {CQVSTTab6_InConfig::kDialogId, kInputs},
              {CQV3Tab7_RFID::kDialogId, kPeripherals},
              {CQVSTTab_FSMList::kDialogId, kStRules},
              {CQVSTTab_ParamList::kDialogId, kStParams},
              {CQVSTTab_InCondition::kDialogId, kStOutputs},
              {CQVSTTab_States::kDialogId, kInputs},
              {CQVSTTab_Phones::kDialogId, kStRules}};
    default: return {};
  }
}

// The choice is a fixed table and nothing is measured here, so a page that outgrows these has to
// be entered by hand.
std::vector<int> LargestPagesOf(ModelKind kind) {
  switch (kind) {
    case ModelKind::kOldest: return {CTab4_GSMSMS::kDialogId, CTab3_GSMGPRS::kDialogId};
    case ModelKind::kGsm3:
    case ModelKind::kGsm4:
    case ModelKind::kGsm5: return {CQV3Tab3_Internet::kDialogId};
    case ModelKind::kWifi: return {CQVWifiTab3_Internet::kDialogId, CQV3Tab7_RFID::kDialogId};
    case ModelKind::kSt: return {CQVSTTab_States::kDialogId, CQV3Tab3_Internet::kDialogId};
    default: return {};
  }
}

// The || binds tighter than ?:, so both tests choose the newer page. Every other kind, WiFi and
// unlisted ones included, gets the oldest model's page; there is no empty result.
int VoicePageOf(ModelKind kind) {
  return IsGsmModel(kind) || kind == ModelKind::kSt ? CQV3Tab5_Sound::kDialogId : CTab5_Sound::kDialogId;
}

// WiFi alone has a different source; the oldest and unlisted kinds also fall to CQV3Tab3_Internet.
int An1SourcePageOf(ModelKind kind) {
  return kind == ModelKind::kWifi ? CQVWifiTab3_Internet::kDialogId : CQV3Tab3_Internet::kDialogId;
}

// Holds the same 25 ids as LoadOrder in another sequence: CQVSTTab_Phones, for one, comes before
// CQVSTTab_ParamList here but last there.
const std::vector<int>& ConstructionOrder() {
  static const std::vector<int> order = {
      CTab1_Main::kDialogId,
      CTab2_Registrator::kDialogId,
      CTab3_GSMGPRS::kDialogId,
      CTab4_GSMSMS::kDialogId,
      CTab5_Sound::kDialogId,
      CTab6_InConfig::kDialogId,
      // the eighteen newer pages
      CQV3Tab1_Main::kDialogId,
      CQV3Tab2_Registrator::kDialogId,
      CQV3Tab3_Internet::kDialogId,
      CQV3Tab_GSM::kDialogId,
      CQV3Tab4_GSMSMS::kDialogId,
      CQV3Tab5_Sound::kDialogId,
      CQV3Tab6_InConfig::kDialogId,
      CQV3Tab8InCondition::kDialogId,
      CQV3Tab7_RFID::kDialogId,
      CQVWifiTab1_Main::kDialogId,
      CQVWifiTab_GSM::kDialogId,
      CQVWifiTab3_Internet::kDialogId,
      CQVSTTab6_InConfig::kDialogId,
      CQVSTTab2_Registrator::kDialogId,
      CQVSTTab_FSMList::kDialogId,
      CQVSTTab_Phones::kDialogId,
      CQVSTTab_ParamList::kDialogId,
      CQVSTTab_InCondition::kDialogId,
      CQVSTTab_States::kDialogId,
  };
  return order;
}

// Within the six oldest pages and the nine CQV3 pages after them, the inputs page comes second,
// right after the main page, unlike in ConstructionOrder.
const std::vector<int>& WindowCreationOrder() {
  static const std::vector<int> order = {
      CTab1_Main::kDialogId,           CTab6_InConfig::kDialogId,        CTab2_Registrator::kDialogId,
      CTab3_GSMGPRS::kDialogId,        CTab4_GSMSMS::kDialogId,          CTab5_Sound::kDialogId,
      CQV3Tab1_Main::kDialogId,        CQV3Tab6_InConfig::kDialogId,     CQV3Tab8InCondition::kDialogId,
      CQV3Tab2_Registrator::kDialogId, CQV3Tab_GSM::kDialogId,           CQV3Tab3_Internet::kDialogId,
      CQV3Tab5_Sound::kDialogId,       CQV3Tab4_GSMSMS::kDialogId,       CQV3Tab7_RFID::kDialogId,
      CQVWifiTab1_Main::kDialogId,     CQVWifiTab_GSM::kDialogId,        CQVWifiTab3_Internet::kDialogId,
      CQVSTTab6_InConfig::kDialogId,   CQVSTTab2_Registrator::kDialogId, CQVSTTab_FSMList::kDialogId,
      CQVSTTab_ParamList::kDialogId,   CQVSTTab_InCondition::kDialogId,  CQVSTTab_States::kDialogId,
      CQVSTTab_Phones::kDialogId,
  };
  return order;
}

}  // namespace qv
