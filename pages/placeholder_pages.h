// The settings pages whose controls are still to come: each has its dialog
// id, tab title and the members the tab host calls, and loads, saves and
// changes nothing yet.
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

namespace qv {

class CQVWifiTab1_Main : public CQvPage {
 public:
  static constexpr int kDialogId = 214;
  static constexpr const char* kTabTitle = "Общие";
  explicit CQVWifiTab1_Main(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void SetControllerId(int) {}
  void SetPasswordState(const std::string&) {}
  void EnableLinkControls(bool) {}
  void ShowExtendedControls(int) {}
  void ShowNavSystemChoice(bool) {}
  void SetModelOptions(int) {}
  void SetMacAddress(const std::string&) {}
};

class CQVWifiTab3_Internet : public CQvPage {
 public:
  static constexpr int kDialogId = 212;
  static constexpr const char* kTabTitle = "Интернет";
  explicit CQVWifiTab3_Internet(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void SetDeviceModel(int) {}
  void ShowStopGprsNotice(bool) {}
  void SetProviderFile(const std::string&) {}
  void SetModelOptions(int) {}
};

class CQVWifiTab_GSM : public CQvPage {
 public:
  static constexpr int kDialogId = 211;
  static constexpr const char* kTabTitle = "WiFi";
  explicit CQVWifiTab_GSM(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void SetModelOptions(int) {}
};

}  // namespace qv
