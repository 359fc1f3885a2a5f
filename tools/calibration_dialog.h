// CTarirovkaDlg: the fuel-tank calibration (dialog 182). It edits the tables
// of Calibrate.ini in the program folder and shows the live reading of the
// chosen sensor of the connected controller, read by a worker every 500 ms.
// It ends on WM_QV_END_DIALOG from that worker, after 50 ms with IDOK.
#pragma once
#include <atomic>
#include <boost/thread/thread.hpp>
#include <memory>
#include <string>

#include "platform/list_ctrl_styled.h"
#include "platform/wait.h"
#include "tools/calibration_file.h"
#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;
struct QVDRV_Device_t;

inline constexpr int kCalibrationCycleMs = 500;
inline constexpr int32_t kCalibrationProfileBudget = 200;
inline constexpr uint32_t kCalibrationProfileMask = 0x30;  // GetProfil1, GetProfil2
inline constexpr int32_t kCalibrationHwBudget = 500;
inline constexpr uint32_t kCalibrationHwMask = 0x80;  // GetHwInfo
inline constexpr char kDuplicateTableText[] = "Такая таблица уже есть в списке!";
inline constexpr char kSensorLostText[] = "Выбранный датчик топлива LLS не подключен к контроллеру.";
inline constexpr int kLevelBarFrameHeight = 95;
inline constexpr int kLevelBarFrameWidth = 34;

// "AN1".."AN3" for channels 0..2, "LLS №1".."LLS №3" for 3..5.
std::string ChannelName(int channel);
// The sensor number of a sensor list text: its last character "1".."3"
// gives 0..2, anything else -1.
int SensorNumberOfText(const std::string& text);
// The channel proposed for a new table by the sensor list's text.
int ChannelOfSensorText(const std::string& text);
// The height in pixels of the level bar for a raw reading (0..1023 fill 91).
int LevelBarHeight(int reading);

class CTarirovkaDlg : public CToolFrame {
 public:
  CTarirovkaDlg(QVDRVManager* manager, std::string programFolder, platform::HWND parent);
  ~CTarirovkaDlg() override;

  const CTraceFile& Store() const { return store_; }
  // What the level bar shows now (any thread).
  int CurrentReading() const { return reading_; }

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void OnBnClickedClose() override;
  void DrawLevelBar();
  void WorkerThread();
  // The profile exchange on the calling thread, then the list steps on the
  // window thread; false when the controller did not answer.
  bool ReadSensorList();
  void FillSensorList(const QVDRV_Device_t& device);
  void EnableControllerControls(bool enable);
  // The cycle's reading of sensor n from a state copy; present tells whether
  // the sensor answers.
  int SensorReading(const QVDRV_Device_t& device, int n, bool& present) const;
  int ConnectedId() const;

  void OnSensorChange();
  void OnTableSelection(const platform::NMHDR& hdr);
  void OnListNotify(const platform::NMHDR&) { UpdateButtons(); }
  void OnNewTable();
  void OnDeleteTable();
  void OnNewPoint();
  void OnDeletePoint();

  void RefillTables();
  void RefillPoints();
  void RefillSlots();
  void UpdateButtons();
  int SelectedTable() const;
  void SelectTable(int row);
  void SelectSlotOfPointRow(int row);
  void ShowReading();

  QVDRVManager* manager_;
  std::string programFolder_;
  CTraceFile store_;
  platform::ManualResetEvent stop_;
  std::atomic<bool> closing_{false};
  std::atomic<int> reading_{0};
  std::atomic<bool> link_{true};
  std::atomic<int> sensor_{-1};
  int lastTableItem_ = -1;
  std::vector<bool> rowBold_;
  platform::CListCtrlStyled slotList_;
  platform::HWND self_{};
  boost::thread worker_;
};

}  // namespace qv
