/*
 * Maps dialog ids to tab pages through one constant table that holds, for each page, its template
 * maker and a function that constructs it. CreatePage looks up the row and builds the page; the
 * CQvPage constructor then comes back through PageTemplateMakerOf with the page's id to get the
 * template from the same table. The ids are checked for duplicates at compile time, so a lookup
 * has at most one match.
 */
#include "pages/page_factory.h"

#include <algorithm>
#include <iterator>

#include "pages/all_pages.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/st_events_page.h"
#include "pages/st_param_list_page.h"
#include "pages/st_rule_list_page.h"
#include "resources/access_points_page_dialog.h"
#include "resources/gsm_page_dialog.h"
#include "resources/inputs_page_dialog.h"
#include "resources/internet_page_dialog.h"
#include "resources/main_pages.h"
#include "resources/oldest_gprs_page_dialog.h"
#include "resources/oldest_inputs_page_dialog.h"
#include "resources/oldest_voice_page_dialog.h"
#include "resources/outputs_page_dialog.h"
#include "resources/peripherals_page_dialog.h"
#include "resources/recording_pages.h"
#include "resources/sms_pages.h"
#include "resources/st_event_pages.h"
#include "resources/st_inputs_page_dialog.h"
#include "resources/st_pages_dialogs.h"
#include "resources/st_recording_dialog.h"
#include "resources/st_rule_pages.h"
#include "resources/voice_page_dialog.h"
#include "resources/wifi_internet_page_dialog.h"

namespace qv {
namespace {

using platform::TemplateMaker;
using PageMaker = std::unique_ptr<CQvPage> (*)(HWND parent);

// A tab page: its id, its template and how to make it.
struct PageEntry {
  int dialogId;
  TemplateMaker makeTemplate;
  PageMaker makePage;
};

// Page must have a kDialogId constant and a constructor taking the parent window. The lambda
// captures nothing, so it converts to a plain function pointer and the whole table can be
// constexpr.
template <class Page>
constexpr PageEntry Entry(TemplateMaker makeTemplate) {
  return {Page::kDialogId, makeTemplate,
          [](HWND parent) -> std::unique_ptr<CQvPage> { return std::make_unique<Page>(parent); }};
}

// A row's position has no meaning, as lookups go by id. A page missing here cannot be made by
// CreatePage, and its id is absent from PageIds.
constexpr PageEntry kPages[] = {
    Entry<CTab1_Main>(&resources::OldestMainPageDialog),
    Entry<CTab2_Registrator>(&resources::OldestRecordingPageDialog),
    Entry<CTab3_GSMGPRS>(&resources::OldestGprsPageDialog),
    Entry<CTab4_GSMSMS>(&resources::OldestSmsPageDialog),
    Entry<CTab5_Sound>(&resources::OldestVoicePageDialog),
    Entry<CTab6_InConfig>(&resources::OldestInputsPageDialog),
    Entry<CQV3Tab1_Main>(&resources::GsmMainPageDialog),
    Entry<CQV3Tab2_Registrator>(&resources::GsmRecordingPageDialog),
    Entry<CQV3Tab3_Internet>(&resources::InternetPageDialog),
    Entry<CQV3Tab4_GSMSMS>(&resources::GsmSmsPageDialog),
    Entry<CQV3Tab5_Sound>(&resources::VoicePageDialog),
    Entry<CQV3Tab6_InConfig>(&resources::InputsPageDialog),
    Entry<CQV3Tab7_RFID>(&resources::PeripheralsPageDialog),
    Entry<CQV3Tab8InCondition>(&resources::OutputsPageDialog),
    Entry<CQV3Tab_GSM>(&resources::GsmPageDialog),
    Entry<CQVWifiTab1_Main>(&resources::WifiMainPageDialog),
    Entry<CQVWifiTab3_Internet>(&resources::WifiInternetPageDialog),
    Entry<CQVWifiTab_GSM>(&resources::AccessPointsPageDialog),
    Entry<CQVSTTab6_InConfig>(&resources::StInputsPageDialog),
    Entry<CQVSTTab2_Registrator>(&resources::StRecordingPageDialog),
    Entry<CQVSTTab_FSMList>(&resources::StRuleListDialog),
    Entry<CQVSTTab_ParamList>(&resources::StParamListDialog),
    Entry<CQVSTTab_InCondition>(&resources::StOutputsPageDialog),
    Entry<CQVSTTab_Phones>(&resources::StPhonesPageDialog),
    Entry<CQVSTTab_States>(&resources::StEventsDialog),
    Entry<CQVSTTab_TimeEvents>(&resources::StTimeEventsDialog),
    Entry<CQVSTTab_ParamEvents>(&resources::StParamEventsDialog),
};

// Starting b just after a compares each pair once and never an entry with itself.
constexpr bool IdsAreUnique() {
  for (auto a = std::begin(kPages); a != std::end(kPages); ++a)
    for (auto b = std::next(a); b != std::end(kPages); ++b)
      if (a->dialogId == b->dialogId) return false;
  return true;
}
// With a repeated id, EntryOf would return the first row and the second page could never be
// created.
static_assert(IdsAreUnique(), "two pages share a dialog id");

// The result points into the constant table, so it stays valid for the whole run and is not to be
// freed; it is null for an unknown id.
const PageEntry* EntryOf(int dialogId) {
  const auto it = std::find_if(std::begin(kPages), std::end(kPages),
                               [dialogId](const PageEntry& e) { return e.dialogId == dialogId; });
  return it == std::end(kPages) ? nullptr : it;
}

}  // namespace

// The caller owns the page, and gets null for an id without a row.
std::unique_ptr<CQvPage> CreatePage(int dialogId, HWND parent) {
  const PageEntry* entry = EntryOf(dialogId);
  return entry ? entry->makePage(parent) : nullptr;
}

const platform::DialogTemplate* FindPageTemplate(int dialogId) {
  const TemplateMaker make = PageTemplateMakerOf(dialogId);
  // Returns the address of the template the maker refers to, so the caller borrows it and must not
  // delete it.
  return make ? &make() : nullptr;
}

// Null is an ordinary answer here: TemplateMakerOf then goes on to the general dialog table.
TemplateMaker PageTemplateMakerOf(int dialogId) {
  const PageEntry* entry = EntryOf(dialogId);
  return entry ? entry->makeTemplate : nullptr;
}

std::vector<int> PageIds() {
  std::vector<int> ids;
  for (const PageEntry& e : kPages) ids.push_back(e.dialogId);
  // Sorted so callers get ascending ids whatever the order of the table.
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace qv
