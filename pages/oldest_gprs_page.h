// CTab3_GSMGPRS: the "TCP/IP GPRS" tab of the oldest model (dialog 130): the
// SIM card's GPRS access, the dispatch server (kind, address, port), the GPRS
// session length and the composition of a GPRS report with its size. The
// boxes of the three analog states show the LLS sensors of the inputs page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pages/page_helpers.h"
#include "pages/page_roles.h"
#include "pages/provider_file.h"
#include "pages/window_thread_page.h"
#include "resources/oldest_gprs_page_dialog.h"

namespace qv {

class CTab3_GSMGPRS : public CWindowThreadPage, public InternetPageRole {
 public:
  static constexpr int kDialogId = resources::kOldestGprsPageDialog;
  static constexpr const char* kTabTitle = "TCP/IP GPRS";
  explicit CTab3_GSMGPRS(HWND parent = {});

  // Also puts the analog-state boxes of the profile's LLS sensors into LLS mode.
  // Refuses, in this order, leaving the earlier fields written: an empty or
  // long APN, a long login or password, a text without a Windows-1251 form,
  // a session or port that does not fit, an address SetServerText refuses.
  // The report record is written only by a successful save.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Before the window exists: the providers of provider.ini, or the default one.
  void SetProviderList(SharedProviderList list) override;
  const std::vector<ProviderInfo>& Providers() const { return providers_->entries; }
  void ShowStopGprsNotice(bool show) override;
  // A box whose flag changed goes to LLS mode (true) or to AN mode, checked.
  // The size is not recomputed and nothing is sent.
  void SetLlsSensors(bool lls1, bool lls2, bool lls3) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  bool SaveOnWindowThread(QVDRV_Profile_t& profile);
  void SelectMainProvider(const QVDRV_Profile_t& profile);
  void OnServerKindChanged();
  void OnAnStateClicked(int box);
  void UpdateReportSize();
  void SetLlsMode(int box, bool lls);
  // The address shown, kept as text until the user edits the control: the
  // control cannot show every text (host names, the empty text).
  void ShowServerText(const std::string& text);

  SharedProviderList providers_ = NoProviderList();
  bool lls_[3] = {false, false, false};  // the boxes in LLS mode
  std::string serverText_;               // what the address control was given (Windows-1251)
  bool serverEdited_ = false;            // the user changed the address since
  LoadedValue<uint16_t> session_;        // half-minutes as loaded
  LoadedValue<std::string> conn_[3];     // APN, login, password as stored (Windows-1251)
};

}  // namespace qv
