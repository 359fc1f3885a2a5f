// The start-up dialog: shown when no controller answered. A probe thread
// reads the profile every 200 ms and closes the dialog with IDOK as soon as
// a controller answers; meanwhile the user may pick the COM port, the baud
// rate and the model whose tab set is shown, or go on without a controller.
#pragma once
#include <atomic>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <vector>

#include "platform/dialog.h"

namespace qv {

class QVDRVManager;

inline constexpr int kStartProbePauseMs = 200;
inline constexpr int32_t kStartProbeBudget = 200;
inline constexpr uint32_t kStartProbeMask = 0x30;  // GetProfil1, GetProfil2
inline constexpr const char* kStartPortErrorText = "Ошибка соеденения с СОМ-портом!";

// Model choices of list 1033.
inline constexpr int kStartModelGsm = 0;
inline constexpr int kStartModelWifi = 1;
inline constexpr int kStartModelSt = 2;

class CStartDialog : public platform::CDialog {
 public:
  CStartDialog(QVDRVManager* manager, platform::HWND parent);
  ~CStartDialog() override;

  // The model list's selection, stored by OK and Cancel; 0 otherwise.
  int GetModelChoice() const { return modelChoice_; }
  // A probe got the controller's answer: only then does IDOK bring a profile.
  bool ControllerAnswered() const { return answered_; }

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void OnPortSelChange();
  void OnBnClickedOk();
  void OnBnClickedCancel();
  platform::LRESULT OnEndDialogMessage(platform::WPARAM wParam, platform::LPARAM lParam);

  void WorkerThread();
  // One probe: the port changed by the user, then the profile read; false
  // when the probe is over (a controller answered on an open port).
  bool ProbePass();
  void StartCloseThread(int result);
  void CloseThread(int result);
  void StoreModelChoice();

  QVDRVManager* manager_;
  platform::HWND self_;  // the window, for the threads
  std::atomic<int> modelChoice_{0};
  std::atomic<bool> portChanged_{false};
  std::atomic<bool> answered_{false};
  boost::mutex probeLock_;  // interrupt and join of the probe, one closer at a time
  boost::thread probe_;
  boost::mutex closersLock_;
  std::vector<boost::thread> closers_;
};

}  // namespace qv
