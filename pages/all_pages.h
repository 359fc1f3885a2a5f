// Every settings page the tab host creates.
#pragma once
#include <string>

#include "common/st_names_record.h"
#include "pages/gsm_registrator_page.h"
#include "pages/gsm_sms_page.h"
#include "pages/oldest_registrator_page.h"
#include "pages/oldest_gprs_page.h"
#include "pages/oldest_inputs_page.h"
#include "pages/oldest_sms_page.h"
#include "pages/oldest_voice_page.h"
#include "pages/page.h"
#include "pages/qv3_tab5_sound.h"
#include "pages/qv3_tab6_in_config.h"
#include "pages/qv3_tab7_rfid.h"
#include "pages/qv3_tab8_in_condition.h"
#include "pages/qv3_tab3_internet.h"
#include "pages/qv3_tab_gsm.h"
#include "pages/st_tab6_in_config.h"
#include "pages/st_tab_in_condition.h"
#include "pages/st_tab2_registrator.h"
#include "pages/st_tab_phones.h"
#include "pages/wifi_access_points_page.h"
#include "pages/wifi_internet_page.h"
#include "pages/wifi_main_page.h"

