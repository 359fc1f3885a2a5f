// The calibration dialog's two small dialogs: CTraceAddDlg (184) takes one
// calibration point, CTraceAddIDDlg (185) the controller and channel of a
// new table. Neither validates: the store refuses what does not fit.
#pragma once
#include <cstdint>

#include "platform/dialog.h"

namespace qv {

class CTraceAddDlg : public platform::CDialog {
 public:
  CTraceAddDlg(int reading, double litres, platform::HWND parent);

  int Reading() const { return reading_; }
  double Litres() const { return litres_; }

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnReadingChange();
  void OnSecondReadingChange();

  int reading_;
  double litres_;
  bool guard_ = false;
};

class CTraceAddIDDlg : public platform::CDialog {
 public:
  CTraceAddIDDlg(int32_t objectId, int channel, platform::HWND parent);

  int32_t ObjectId() const { return objectId_; }
  int Channel() const { return channel_; }

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int32_t objectId_;
  int channel_;
};

}  // namespace qv
