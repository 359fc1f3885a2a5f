// CUpdatePODlg: the firmware update (dialog 153). Before DoModal the main
// dialog hands in the manager's image buffer, the StopGPRSmode setting and a
// copy of the key table; after it, it reads back the image file path. The
// file check runs on the window thread; a worker sends the image block by
// block and waits for the controller to restart and confirm. Closing sets
// the cancel signal, stops the worker and ends with 1 on WM_QV_END_DIALOG.
#pragma once
#include <atomic>
#include <boost/thread/thread.hpp>
#include <cstdint>
#include <string>

#include "engine/key_table.h"
#include "platform/wait.h"
#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

inline constexpr int32_t kUpdateBudget = 2000;
inline constexpr uint32_t kGetUpdCtxMask = 0x400;
inline constexpr uint32_t kSetUpdBlkMask = 0x40000;
inline constexpr int32_t kUpdateHwBudget = 500;
inline constexpr uint32_t kUpdateHwMask = 0x80;           // GetHwInfo
inline constexpr uint32_t kUpdateConfirmMask = 0x400000;  // GprsFreeze
inline constexpr int kUpdateBlockPauseMs = 10;

inline constexpr char kFileNotFoundText[] = "Файл не найден";
inline constexpr char kFileErrorText[] = "Ошибка файла";
inline constexpr char kNoVersionText[] = "Невозможно определить версию";
inline constexpr char kOtherDeviceText[] = "Прошивка для другого устройства";
inline constexpr char kImageNotSentText[] = "Не удалось передать файл с обновлением.";
inline constexpr char kPreparingText[] = "Идет подготовка к обновлению ПО...";
inline constexpr char kUpdatingText[] = "Идет обновление ПО. Не выключайте питание контроллера.";
inline constexpr char kUpdateDoneText[] = "Обновление ПО выполнено успешно.";
inline constexpr char kNoConfirmationText[] =
    "Подтверждение обновления ПО не получено, дождитесь перезагрузки контроллера.";
inline constexpr char kImageFilter[] = "Файл с ПО (*.prg)|*.prg|All Files (*.*)|*.*||";

// The pauses of the restart and update phases and the unanswered cycles
// after which the update is given up; tests shorten them.
struct UpdateTiming {
  int restartPauseMs = 500;
  int confirmPauseMs = 300;
  int confirmCycles = 100;
};

// How static 1086 shows a path: one of more than 20 characters as ".."
// and its last 30 characters (whole characters, never a part of one).
std::string ImagePathDisplay(const std::string& path);

class CUpdatePODlg : public CToolFrame {
 public:
  CUpdatePODlg(QVDRVManager* manager, std::string filePath, platform::HWND parent = {});
  ~CUpdatePODlg() override;

  uint8_t* imageBuffer = nullptr;  // the manager's 128 KB firmware image buffer
  uint8_t StopGPRSmode = 0;
  QVDRV_KeyTable_t keyTable{};
  UpdateTiming timing;

  std::string GetFilePath() const { return filePath_; }
  // True while the update worker runs (any thread).
  bool Updating() const { return updating_; }

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void CheckFirmwareFile();
  void Refuse(const char* checkText);
  void OnChooseFile();
  void OnStartUpdate();
  void OnBnClickedClose() override;
  void CloseThread();
  void UpdateThread();
  // The transfer, restart and update phases; false when the cancel signal
  // ended them (the controls are then left as they are).
  bool RunUpdate();
  // Pauses ms on the cancel signal; false when it is set.
  bool Pause(int ms) const;
  void Finish();

  QVDRVManager* manager_;
  std::string filePath_;
  platform::HWND self_{};
  platform::ManualResetEvent cancel_;
  std::atomic<bool> closing_{false};
  std::atomic<bool> updating_{false};
  boost::thread worker_;
  boost::thread closeThread_;
};

}  // namespace qv
