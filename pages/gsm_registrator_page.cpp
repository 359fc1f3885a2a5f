#include "pages/gsm_registrator_page.h"

#include "resources/recording_pages.h"

namespace qv {

namespace {

const RegistratorModel kGsmModel = {
    /*inputs=*/3,
    /*speedFactor=*/kKnotKmh,
    /*courseScale=*/2,
    /*counterCaption=*/resources::recording_page::kThreeCountersCaption,
    /*zeroSpeedEdit=*/false,
    /*panicAndCounters=*/true,
    /*llsGreysIn5=*/false,
};

}  // namespace

CQV3Tab2_Registrator::CQV3Tab2_Registrator(HWND parent) : CRegistratorPage(kDialogId, kGsmModel, parent) {}

}  // namespace qv
