// CLogDlg: the console (dialog 210): the raw text the controller writes on
// the manager's serial port, which nothing else may use while the dialog is
// open, shown live and saved as a log file. A reader thread reads the port
// and appends through the window thread; closing interrupts and joins it.
#pragma once
#include <boost/thread/thread.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/console_text.h"
#include "tools/tool_frame.h"

namespace qv {

class CSerialPort;

inline constexpr size_t kConsoleReadBuffer = 16384;
inline constexpr uint32_t kConsoleIdleMs = 100;
inline constexpr int kConsolePauseMs = 10;
inline constexpr char kConsoleWriteErrorText[] = "Ошибка записи файла на диск.";
inline constexpr char kConsoleFilter[] = "Текстовые документы (*.txt)|*.txt|Все файлы|*.*||";

// "<folder>/MMDD-hhmmss.log" of the local time now.
std::string ConsoleLogName(const std::string& folder);

class CLogDlg : public CToolFrame {
 public:
  CLogDlg(CSerialPort& port, platform::HWND parent);
  ~CLogDlg() override;

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void WorkerThread();
  // Window thread: cuts the oldest text so that text fits, then appends it.
  void Append(const std::string& text);
  void OnBnClickedClose() override;
  void OnClear();
  void OnSave();

  CSerialPort& port_;
  platform::HWND self_{};
  boost::thread reader_;
  ConsoleText text_;  // window thread
};

}  // namespace qv
