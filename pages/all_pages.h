// Every settings page the tab host creates.
#pragma once
#include <string>

#include "common/st_names_record.h"
#include "pages/gsm_gprs_page.h"
#include "pages/gsm_registrator_page.h"
#include "pages/gsm_sms_page.h"
#include "pages/inputs_page.h"
#include "pages/internet_page.h"
#include "pages/oldest_gprs_page.h"
#include "pages/oldest_inputs_page.h"
#include "pages/oldest_registrator_page.h"
#include "pages/oldest_sms_page.h"
#include "pages/oldest_voice_page.h"
#include "pages/outputs_page.h"
#include "pages/page.h"
#include "pages/peripherals_page.h"
#include "pages/st_inputs_page.h"
#include "pages/st_outputs_page.h"
#include "pages/st_phones_page.h"
#include "pages/st_registrator_page.h"
#include "pages/voice_page.h"
#include "pages/wifi_access_points_page.h"
#include "pages/wifi_internet_page.h"
#include "pages/wifi_main_page.h"

