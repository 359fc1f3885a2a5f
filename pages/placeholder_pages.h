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
#include "pages/qv3_tab_gsm.h"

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

class CQV3Tab3_Internet : public CQvPage {
 public:
  static constexpr int kDialogId = 189;
  static constexpr const char* kTabTitle = "Интернет";
  explicit CQV3Tab3_Internet(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void SetDeviceModel(int) {}
  void ShowStopGprsNotice(bool) {}
  void SetProviderFile(const std::string&) {}
  void SetModelOptions(int, int) {}
};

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

class CQVSTTab6_InConfig : public CQvPage {
 public:
  static constexpr int kDialogId = 215;
  static constexpr const char* kTabTitle = "Настройка входов";
  explicit CQVSTTab6_InConfig(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void SetModelOptions(int) {}
};

class CQVSTTab2_Registrator : public CQvPage {
 public:
  static constexpr int kDialogId = 216;
  static constexpr const char* kTabTitle = "Регистратор";
  explicit CQVSTTab2_Registrator(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void SetInputMode(int, int) {}
  void SetModelOptions(int) {}
};

class CQVSTTab_FSMList : public CQvPage {
 public:
  static constexpr int kDialogId = 218;
  static constexpr const char* kTabTitle = "Действия";
  explicit CQVSTTab_FSMList(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void RefreshEventNames(const StNamesRecord&) {}
};

class CQVSTTab_ParamList : public CQvPage {
 public:
  static constexpr int kDialogId = 221;
  static constexpr const char* kTabTitle = "Параметры";
  explicit CQVSTTab_ParamList(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void LoadStNames(const StNamesRecord&) {}
  void SaveStNames(StNamesRecord&) {}
};

class CQVSTTab_InCondition : public CQvPage {
 public:
  static constexpr int kDialogId = 222;
  static constexpr const char* kTabTitle = "Управление выходами";
  explicit CQVSTTab_InCondition(HWND parent = {}) : CQvPage(kDialogId, parent) {}
};

class CQVSTTab_Phones : public CQvPage {
 public:
  static constexpr int kDialogId = 226;
  static constexpr const char* kTabTitle = "Телефоны";
  explicit CQVSTTab_Phones(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void LoadStNames(const StNamesRecord&) {}
  void SaveStNames(StNamesRecord&) {}
};

class CQVSTTab_States : public CQvPage {
 public:
  static constexpr int kDialogId = 225;
  static constexpr const char* kTabTitle = "Состояния";
  explicit CQVSTTab_States(HWND parent = {}) : CQvPage(kDialogId, parent) {}
  void LoadStNames(const StNamesRecord&) {}
  void SaveStNames(StNamesRecord&) {}
  void RefreshParamNames(const StNamesRecord&) {}
  void SetNotifyWnd(HWND wnd) { NotifyWnd = wnd; }
  void LayoutSubPages() {}
};

class CQVSTTab_TimeEvents : public CQvPage {
 public:
  static constexpr int kDialogId = 217;
  static constexpr const char* kTabTitle = "По времени";
  explicit CQVSTTab_TimeEvents(HWND parent = {}) : CQvPage(kDialogId, parent) {}
};

class CQVSTTab_ParamEvents : public CQvPage {
 public:
  static constexpr int kDialogId = 224;
  static constexpr const char* kTabTitle = "По параметрам";
  explicit CQVSTTab_ParamEvents(HWND parent = {}) : CQvPage(kDialogId, parent) {}
};

}  // namespace qv
