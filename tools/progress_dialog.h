// CReportProcessDlg: the progress window (dialog 178) of a long reading task.
// Its owner's progress thread runs it modally (nested on the window thread);
// the owner's worker drives it with WM_QV_PROGRESS (wParam done, lParam total)
// and WM_QV_PROGRESS_CLOSE. It tells its owner WM_QV_PROGRESS_NOTIFY with
// wParam = its handle, lParam 0 on opening, and wParam 0, lParam 1 (abort) on
// "Прервать" or when no progress came for longer than the time-out. Esc and
// the close box do nothing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace qv {

inline constexpr platform::UINT_PTR kProgressWatchdogTimer = 1;
inline constexpr platform::UINT kProgressWatchdogPeriodMs = 1000;

class CReportProcessDlg : public platform::CDialog {
 public:
  CReportProcessDlg(std::string title, std::string message, std::string unitSuffix, bool cancelEnabled,
                    uint32_t timeoutMs, platform::HWND owner);

  int32_t LastTotal() const { return lastTotal_; }

 protected:
  platform::BOOL OnInitDialog() override;
  void OnCancel() override {}

 private:
  platform::LRESULT OnProgress(platform::WPARAM wParam, platform::LPARAM lParam);
  platform::LRESULT OnProgressClose(platform::WPARAM wParam, platform::LPARAM lParam);
  platform::LRESULT OnTimer(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnBnClickedAbort();
  void NotifyAbort() const;
  void Close();

  const platform::HWND owner_;
  const std::string title_;
  const std::string message_;
  const std::string unitSuffix_;
  const bool cancelEnabled_;
  const uint32_t timeoutMs_;
  int32_t lastTotal_ = 0;
  uint32_t lastProgressTick_ = 0;
};

// The counter text "%i%s / %i%s".
std::string ProgressCounterText(int32_t done, int32_t total, const std::string& unitSuffix);

}  // namespace qv
