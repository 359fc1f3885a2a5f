/*
 * Fills the camera page from a copy of the controller's state, empties it when the connection is
 * gone, and turns the chosen folders into a bit mask. Both display methods gather their fields in
 * a list and hand it to Apply, which writes them in one call. The reset does not exchange with the
 * controller: it sends the mask to the diagnostics dialog, two parents up.
 */
#include "diagnostics/camera_page.h"

#include "common/format_std_string.h"
#include "diagnostics/hw_view.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

constexpr const char* kResetQuestion = "Вы уврены, что хотите сбросить статистику для выбранных директорий?";
// Folder i has the bit 0x400 << i, so the four bits are 0x400, 0x800, 0x1000 and 0x2000. The order
// must match kFolderBoxes.
constexpr uint32_t kFirstFolderBit = 0x400;  // CurPic1; then CurPic2, ReqPic1, ReqPic2

}  // namespace

CQV3TestCamDlg::CQV3TestCamDlg() : CDiagnosticsPage(kCameraPage) {
  OnClicked(kCameraResetButton, &CQV3TestCamDlg::OnBnClickedReset);
}

BOOL CQV3TestCamDlg::OnInitDialog() {
  SetValueFont(kCameraPhotoCounts);
  SetValueFont(kCameraLastPhotos);
  SetValueFont({kCamera1Text, kCamera2Text});
  return TRUE;
}

void CQV3TestCamDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  std::vector<Field> fields;
  for (int i = 0; i < 4; ++i) {
    // Counts of 12 and 3 read "12 (3)".
    fields.push_back(
        {kCameraPhotoCounts[i], FormatStdString("%i (%i)", int(v.camPhotos[i]), int(v.camPhotosFailed[i]))});
    fields.push_back({kCameraLastPhotos[i], v.camLastPhotoText[i]});
  }
  fields.push_back({kCamera1Text, v.camStateText[0]});
  fields.push_back({kCamera2Text, v.camStateText[1]});
  Apply(fields);
}

void CQV3TestCamDlg::ShowNoConnection() {
  std::vector<Field> fields;
  for (int i = 0; i < 4; ++i) {
    fields.push_back({kCameraPhotoCounts[i], ""});
    fields.push_back({kCameraLastPhotos[i], ""});
  }
  fields.push_back({kCamera1Text, ""});
  fields.push_back({kCamera2Text, ""});
  Apply(fields);
  const HWND self = GetSafeHwnd();
  RunOnGuiThread([&] {
    for (int box : kFolderBoxes) platform::CheckDlgButton(self, box, BST_UNCHECKED);
    platform::EnableWindow(platform::GetDlgItem(self, kCameraResetButton), false);
  });
}

void CQV3TestCamDlg::EnableReset() {
  platform::EnableWindow(platform::GetDlgItem(GetSafeHwnd(), kCameraResetButton), true);
}

// Sent also with no folder chosen; the page's parent is the tab control.
void CQV3TestCamDlg::OnBnClickedReset() {
  const HWND self = GetSafeHwnd();
  // Any answer but Yes sends nothing and leaves the boxes as they are.
  if (MessageBox(kResetQuestion, MB_ICONQUESTION | MB_YESNO, {}, self) != IDYES) return;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    // With the first and third boxes checked, bits becomes 0x400 | 0x1000 = 0x1400.
    if (platform::IsDlgButtonChecked(self, kFolderBoxes[i]) == BST_CHECKED) bits |= kFirstFolderBit << i;
  }
  // The wParam of 1 is needed, as the dialog ignores the message when it is zero.
  SendMessage(platform::GetParent(platform::GetParent(self)), WM_QV_CLEAR_STAT, 1, LPARAM(bits));
}

}  // namespace qv
