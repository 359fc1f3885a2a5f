// The server-connection dialog: no telematic server, a server that already
// runs at a host and port, or a local server started for the session. OK
// checks the fields, then applies the change to the manager on a worker
// thread and ends the dialog with IDOK once the worker has finished.
#pragma once
#include <boost/thread/thread.hpp>

#include "link/self_ending_dialog.h"
#include "link/server_settings.h"

namespace qv {

class QVDRVManager;

inline constexpr const char* kServerHostErrorText =
    "Адрес сервера не должен быть пустым и не должен содержать запятых и кавычек.";
inline constexpr const char* kServerPortErrorText = "Номер порта должен быть числом от 1 до 65535.";

// Window height taken off in modes 0 and 1, in pixels.
inline constexpr int kNoServerShrink = 110;
inline constexpr int kRunningServerShrink = 60;

// A host that the settings' text form keeps: not empty, no comma, no quote.
bool IsValidServerHost(std::string_view host);
// A port text of digits only (blanks around allowed) with a value 1..65535.
bool IsValidServerPort(std::string_view text);

class CQvdrvDlg : public CSelfEndingDialog {
 public:
  CQvdrvDlg(QvSetupInfo settings, QVDRVManager* manager, platform::HWND parent);
  // Joins the apply worker, which has posted its last message by then.
  ~CQvdrvDlg() override;

  // The settings in force when the dialog opened, or those OK applied.
  QvSetupInfo GetSetupInfo() const { return settings_; }

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void FillControls();
  void UpdateLayout();
  QvSetupInfo ReadControls() const;
  // The settings to apply, or false after telling the user which field is wrong.
  bool CheckControls(QvSetupInfo& checked);
  bool Refuse(const char* text, int focusId);
  bool Applying() const { return applyThread_.joinable(); }

  void OnBnClickedOk();
  void OnBnClickedCancel();

  QvSetupInfo settings_;
  QVDRVManager* manager_;
  boost::thread applyThread_;
  platform::RECT fullSize_{};  // client area with every control shown
};

// The apply worker: disconnects and connects the server as the change asks,
// then posts WM_QV_END_DIALOG to the dialog.
void ApplyServerSettings(QVDRVManager* manager, QvSetupInfo newInfo, QvSetupInfo oldInfo, platform::HWND dialog);

}  // namespace qv
