#include "pages/oldest_registrator_page.h"

#include "resources/recording_pages.h"

namespace qv {

namespace {

const RegistratorModel kOldestModel = {
    /*inputs=*/5,
    /*speedFactor=*/kOldestModelKnotKmh,
    /*courseScale=*/1,
    /*counterCaption=*/resources::recording_page::kOldestCounterCaption,
    /*zeroSpeedEdit=*/true,
    /*panicAndCounters=*/false,
    /*llsGreysIn5=*/true,
};

}  // namespace

CTab2_Registrator::CTab2_Registrator(HWND parent) : CRegistratorPage(kDialogId, kOldestModel, parent) {}

}  // namespace qv
