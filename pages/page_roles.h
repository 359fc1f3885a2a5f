// What the tab host asks of its pages beyond loading and saving. A page takes
// the roles it plays; the host asks every page that plays a role, so a new
// page or model needs no change in the host.
#pragma once
#include <string>

#include "common/st_names_record.h"
#include "pages/provider_file.h"
#include "pages/provider_list.h"

namespace qv {

// The controller's hardware variant flags a and b.
class ModelOptionsRole {
 public:
  virtual void SetModelOptions(int a, int b) = 0;

 protected:
  ~ModelOptionsRole() = default;
};

// The voice pages: the extended mode, the voice tests and the test volume.
class VoicePageRole {
 public:
  virtual void EnableExtendedControls(bool on) = 0;
  virtual void EnableVoiceTests(bool available) = 0;
  virtual void EnableCallButton(bool enable) = 0;
  // The melody test button, where the page has one.
  virtual void EnableMelodyTestButton(bool) {}
  virtual int GetVolume() const = 0;

 protected:
  ~VoicePageRole() = default;
};

// The internet (GPRS) pages: the provider list, the stop notice, the model.
class InternetPageRole {
 public:
  // The list read from path (the default entry when none), the page's own.
  ProviderFileReport SetProviderFile(const std::string& path) {
    ProviderFileReport report;
    SetProviderList(ReadProviderList(path, &report));
    return report;
  }
  // A list read once for every page.
  virtual void SetProviderList(SharedProviderList list) = 0;
  virtual void ShowStopGprsNotice(bool show) = 0;
  virtual void SetDeviceModel(int) {}
  virtual void SetLlsSensors(bool, bool, bool) {}
  // The report box of AN1 checked with the external power as its source.
  virtual bool An1FromExternalPower() const { return false; }

 protected:
  ~InternetPageRole() = default;
};

// The inputs pages' notes on IN3 as the voice output and on AN1 replaced.
class InputNoticesRole {
 public:
  virtual void ShowVoiceInputNotice(bool show) = 0;
  virtual void ShowAn1Notice(bool show) = 0;

 protected:
  ~InputNoticesRole() = default;
};

// The page whose boxes say which LLS fuel sensors are used.
class LlsBoxesRole {
 public:
  // sensor 0..2; the check state of its box.
  virtual int IsLlsUsed(int sensor) const = 0;

 protected:
  ~LlsBoxesRole() = default;
};

// The input modes as the recording pages follow them.
class RecordingInputModesRole {
 public:
  virtual void SetInputMode(int input, int mode) = 0;

 protected:
  ~RecordingInputModesRole() = default;
};

// The input modes as the SMS pages follow them.
class SmsInputModesRole {
 public:
  virtual void SetInputMode(int input, int mode) = 0;

 protected:
  ~SmsInputModesRole() = default;
};

// The pages that keep ST names in their edits.
class StNamesHolderRole {
 public:
  virtual void LoadStNames(const StNamesRecord& names) = 0;
  virtual void SaveStNames(StNamesRecord& names) = 0;

 protected:
  ~StNamesHolderRole() = default;
};

// The pages that offer the ST names in their lists: they take the names just
// typed before they are shown.
class StNamesUserRole {
 public:
  virtual void RefreshStNames(const StNamesRecord& names) = 0;

 protected:
  ~StNamesUserRole() = default;
};

}  // namespace qv
