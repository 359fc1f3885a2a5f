// CSoundTestDlg: the sound test (dialog 157). The user plays a test melody on
// the controller's speaker or has the controller dial a number; the dialog
// never talks to the controller itself but sends WM_QV_TEST_REQUEST to its
// notify window (blocking), which runs the exchange.
#pragma once
#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace qv {

class CSoundTestDlg : public platform::CDialog {
 public:
  explicit CSoundTestDlg(platform::HWND parent = {});

  platform::HWND NotifyWnd{};  // receiver of the requests, set before DoModal
  int32_t volumeIndex = 0;     // selection of combo 1099
  int32_t melodyIndex = 0;     // selection of combo 1098
  std::string phoneNumber;     // text of edit 1102

 protected:
  platform::BOOL OnInitDialog() override;
  // Fields to controls (false) or controls to fields (true).
  void DoDataExchange(bool saveAndValidate);

  // WM_QV_TEST_REQUEST (0, volume x 100 + melody).
  void OnBnClickedPlay();
  // WM_QV_TEST_REQUEST (1, the zero-terminated number text, valid during the send).
  void OnBnClickedCall();

 private:
  // Sent only while the notify window exists.
  void SendTestRequest(platform::WPARAM kind, platform::LPARAM argument);
};

}  // namespace qv
