/*
 * Fills the SD-card dialog from a status and passes on the user's request to clear picture
 * folders. ShowStatus and ShowNoConnection each build one list of fields and hand it to Apply in a
 * single call. Deletion is not done here: the button handler turns the ticked boxes into a bit
 * mask and sends it to the parent window.
 */
#include "diagnostics/sd_card_dialog.h"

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

constexpr const char* kDeleteQuestion = "Вы уверены, что хотите очистить выбранные директории?";
// Shifted left by the folder's index: 0x4000, 0x8000, 0x10000, 0x20000. The order of kFolderBoxes
// must therefore match this bit order.
constexpr uint32_t kFirstFolderBit = 0x4000;  // CurPic1; then CurPic2, ReqPic1, ReqPic2

// Share of a part in a whole, 0 for a whole of 0.
int Percent(uint64_t part, uint64_t whole) { return whole ? int(part * 100 / whole) : 0; }

}  // namespace

CQv3TestFFSDlg::CQv3TestFFSDlg() : CDiagnosticsPage(kSdCardDialog) {
  OnClicked(kSdDeleteButton, &CQv3TestFFSDlg::OnBnClickedDeletePhotos);
}

void CQv3TestFFSDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  std::vector<Field> fields{
      {kSdStatusText, v.sdStatusText},
      {kSdFileSystemText, FormatStdString("FAT%i", int(v.sdFatType))},
      {kSdSizeText, FormatStdString("%i", int(v.sdTotalMb))},
      {kSdFreeText, FormatStdString("%i (%i%%)", int(v.sdFreeMb), Percent(v.sdFreeMb, v.sdTotalMb))},
  };
  for (int i = 0; i < 4; ++i) {
    fields.push_back({kSdFolderDays[i], FormatStdString("%i", int(v.sdDirDays[i]))});
    fields.push_back({kSdFolderCounts[i], FormatStdString("%i", int(v.sdDirCount[i]))});
    // Folder sizes are in KB but the card total is in MB, hence the 1024; the cast comes first to
    // keep the product in 64 bits. 512000 KB on a 2000 MB card gives 25%.
    fields.push_back({kSdFolderSizes[i], FormatStdString("%i (%i%%)", int(v.sdDirSizeKb[i]),
                                                         Percent(v.sdDirSizeKb[i], uint64_t(v.sdTotalMb) * 1024))});
    fields.push_back({kSdFolderTransfers[i], v.sdDirTransferText[i]});
  }
  fields.push_back({kSdTransferText, v.sdTransferText});
  Apply(fields);
}

// The folder names stay.
void CQv3TestFFSDlg::ShowNoConnection() {
  std::vector<Field> fields;
  for (int id : {kSdStatusText, kSdFileSystemText, kSdSizeText, kSdFreeText, kSdTransferText})
    fields.push_back({id, ""});
  for (int i = 0; i < 4; ++i) {
    for (int id : {kSdFolderDays[i], kSdFolderCounts[i], kSdFolderSizes[i], kSdFolderTransfers[i]})
      fields.push_back({id, ""});
  }
  Apply(fields);
  const HWND self = GetSafeHwnd();
  // Unticks the folders so that a choice made before the connection was lost is not still set when
  // it returns.
  RunOnGuiThread([&] {
    for (int box : kFolderBoxes) platform::CheckDlgButton(self, box, BST_UNCHECKED);
  });
}

void CQv3TestFFSDlg::OnBnClickedDeletePhotos() {
  const HWND self = GetSafeHwnd();
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    if (platform::IsDlgButtonChecked(self, kFolderBoxes[i]) == BST_CHECKED) bits |= kFirstFolderBit << i;
  }
  // With no folder ticked there is nothing to ask or send.
  if (bits == 0) return;
  if (MessageBox(kDeleteQuestion, MB_ICONQUESTION | MB_YESNO, {}, self) != IDYES) return;
  SendMessage(GetParentHwnd(), WM_QV_CLEAR_STAT, 1, LPARAM(bits));
}

}  // namespace qv
