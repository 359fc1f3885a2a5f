// The settings pages whose controls are still to come: each has its dialog
// id, tab title and the members the tab host calls, and loads, saves and
// changes nothing yet.
#pragma once
#include <string>

#include "common/st_names_record.h"
#include "pages/gsm_registrator_page.h"
#include "pages/gsm_sms_page.h"
#include "pages/oldest_registrator_page.h"
#include "pages/oldest_sms_page.h"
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

namespace qv {

class CTab3_GSMGPRS : public CQvPage {
 public:
  static constexpr int kDialogId = 130;
  static constexpr const char* kTabTitle = "TCP/IP GPRS";
  explicit CTab3_GSMGPRS(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void ShowStopGprsNotice(bool) {}
  void SetProviderFile(const std::string&) {}
  void SetLlsSensors(bool, bool, bool) {}
};

class CTab5_Sound : public CQvPage {
 public:
  static constexpr int kDialogId = 155;
  static constexpr const char* kTabTitle = "Голосовая связь";
  explicit CTab5_Sound(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void EnableExtendedControls(bool) {}
  void EnableVoiceTests(bool) {}
};

class CTab6_InConfig : public CQvPage {
 public:
  static constexpr int kDialogId = 160;
  static constexpr const char* kTabTitle = "Настройка входов";
  explicit CTab6_InConfig(HWND parent = {}) : CQvPage(kDialogId, parent) {}
};

}  // namespace qv
