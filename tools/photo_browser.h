// CPictDlg: the SD-card photo browser (dialog 228): lists the pictures of a
// year and folder by month, day and time, fetches one in chunks, shows it
// stretched over static 1340 and saves its bytes. Listing and fetch run on
// the one worker with a progress window (CReportProcessDlg) on a progress
// thread; closing stops both and ends with 1 on WM_QV_END_DIALOG.
#pragma once
#include <QImage>
#include <atomic>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

inline constexpr uint32_t kPhotoMask = 0x8000000;  // GetTechPrm
inline constexpr int32_t kPhotoBudget = 5000;
// Through the server a budget counts in 100 ms: the exchange waits no
// longer than the progress window's watchdog.
inline constexpr int32_t kPhotoServerBudget = 300;
inline constexpr uint32_t kPhotoProgressTimeoutMs = 10000;
inline constexpr uint32_t kPhotoServerProgressTimeoutMs = 30000;
inline constexpr uint8_t kDayMapsKind = 0x30;
inline constexpr uint8_t kSlotMapKind = 0x40;
inline constexpr uint8_t kChunkKind = 0x70;
inline constexpr uint8_t kTechReady = 3;
inline constexpr uint8_t kTechBusy = 4;
inline constexpr uint8_t kTechError = 6;
inline constexpr int kMostBusyAnswers = 7;  // the eighth in a row ends the fetch
inline constexpr char kSdUnreadableText[] = "Не удалось прочитать содержимое SD-карты";
inline constexpr char kPhotoReadErrorText[] = "Ошибка при чтении фотографии";
inline constexpr char kPhotoWriteErrorText[] = "Ошибка записи файла на диск.";

struct sa_Time_t {
  uint16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "Январь".."Декабрь" for 1..12, "" otherwise; and back (0 for any other text).
std::string MonthName(int month);
int MonthNumber(const std::string& text);

class CPictDlg : public CToolFrame {
 public:
  CPictDlg(QVDRVManager* manager, platform::HWND parent);
  ~CPictDlg() override;

  // The picture shown (window thread) and the bytes it was read from.
  const QImage& Picture() const { return picture_; }
  // True while a listing or fetch runs (any thread).
  bool Busy() const { return busy_; }

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void OnBnClickedClose() override;
  void CloseThread();
  void OnList();
  void OnTreeClick(const platform::NMHDR& hdr);
  void OnSavePicture();
  platform::LRESULT OnProgressNotify(platform::WPARAM wParam, platform::LPARAM lParam);
  // Stops the worker and the progress thread of the last listing or fetch.
  void StopTask();
  void StartProgress(const char* title, const char* text, const char* unit);
  void SendProgress(platform::UINT msg, platform::WPARAM wParam = 0, platform::LPARAM lParam = 0);
  void ListThread();
  void ReadSdCardListing();
  void FetchThread(sa_Time_t when);
  int FetchPhoto(const sa_Time_t& when);
  // One GetTechPrm exchange with the fields set by fill; true when answered.
  template <class Fill>
  bool Request(Fill fill);
  bool LoadPicture(const std::vector<uint8_t>& bytes);

  QVDRVManager* manager_;
  platform::HWND self_{};
  std::atomic<uintptr_t> progressWnd_{0};
  std::atomic<bool> busy_{false};
  std::atomic<bool> closing_{false};
  boost::thread worker_;
  boost::thread progressThread_;
  boost::thread closeThread_;
  // The year and folder of the listing the tree shows.
  std::atomic<int> listYear_{0};
  std::atomic<int> listFolder_{0};
  sa_Time_t chosen_;
  QImage picture_;
  std::vector<uint8_t> pictureBytes_;
  std::string pictureExtension_;
};

}  // namespace qv
