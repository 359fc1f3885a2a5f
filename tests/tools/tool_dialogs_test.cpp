// The report, export, photo, firmware, calibration and console dialogs as the
// main dialog runs them: each opens modally with its caption, ends by its
// close button or on WM_QV_END_DIALOG its own way, and gives back what the
// main dialog reads after it; the report viewers report their time display.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "link/serial_port.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "tools/console_dialog.h"
#include "tools/firmware_update_dialog.h"
#include "tools/oldest_report_viewer_dialog.h"
#include "tools/photo_browser.h"
#include "tools/report_export_dialog.h"
#include "tools/report_viewer_dialog.h"

namespace qv {
namespace {

using namespace platform;

class ToolDialogs : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }

  // The console's port; never opened.
  std::unique_ptr<QVDRV_Context_t> context_ = std::make_unique<QVDRV_Context_t>();
  CSerialPort port_{context_.get(), {}};
};

constexpr int kCloseButton = IDOK;  // "Закрыть"
constexpr WPARAM kEndResult = 7;

// Runs dialog, ending it with end once it is open; returns the result and the
// dialog's caption.
std::pair<INT_PTR, std::string> RunModal(CDialog& dialog, const std::function<void(HWND)>& end) {
  std::string caption;
  ScopedModalHook hook([&](CDialog& d) {
    caption = WindowTextToString(d.GetSafeHwnd());
    end(d.GetSafeHwnd());
  });
  const INT_PTR result = dialog.DoModal();
  return {result, caption};
}

TEST_F(ToolDialogs, EachOpensWithItsCaptionAndEndsItsWay) {
  const struct {
    const char* name;
    int dialogId;
    const char* caption;
    std::function<std::unique_ptr<CDialog>()> make;
    bool okAfterPause;          // WM_QV_END_DIALOG ends with IDOK after 50 ms instead of with wParam
    INT_PTR closedWith = IDOK;  // the result of its close button
  } cases[] = {
      {"CReportDlg", 177, "Просмотр отчетов", [] { return std::make_unique<CReportDlg>(nullptr); }, true},
      {"CQV3ReportDlg", 193, "Просмотр отчетов", [] { return std::make_unique<CQV3ReportDlg>(nullptr); }, false},
      {"CExportRepotsDlg", 197, "Экспорт отчетов в Tervak Kartovid",
       [] { return std::make_unique<CExportRepotsDlg>("/tmp/Inbox", nullptr, HWND{}); }, false, IDCANCEL},
      {"CPictDlg", 228, "Просмотр фотографий с SD-карты", [] { return std::make_unique<CPictDlg>(nullptr, HWND{}); },
       false},
      {"CUpdatePODlg", 153, "Обновление встроенного ПО",
       [] { return std::make_unique<CUpdatePODlg>(nullptr, "qv.prg"); }, false},
      {"CLogDlg", 210, "Консоль", [this] { return std::make_unique<CLogDlg>(port_, HWND{}); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDialog> closed = c.make();
    EXPECT_EQ(closed->Template().id, c.dialogId);
    const auto [byButton, caption] = RunModal(
        *closed, [](HWND d) { SendMessage(d, WM_COMMAND, MAKEWPARAM(kCloseButton, BN_CLICKED), 0); });
    EXPECT_EQ(byButton, c.closedWith);
    EXPECT_EQ(caption, c.caption);

    std::unique_ptr<CDialog> ended = c.make();
    std::chrono::steady_clock::time_point endSent;
    const INT_PTR byMessage = RunModal(*ended, [&](HWND d) {
                                endSent = std::chrono::steady_clock::now();
                                PostMessage(d, WM_QV_END_DIALOG, kEndResult, 0);
                              }).first;
    if (c.okAfterPause) {
      EXPECT_EQ(byMessage, IDOK);
      EXPECT_GE(std::chrono::steady_clock::now() - endSent, std::chrono::milliseconds(50));
    } else {
      EXPECT_EQ(byMessage, static_cast<INT_PTR>(kEndResult));
    }
  }
}

TEST_F(ToolDialogs, TheMainDialogReadsBackTheFolderAndTheImagePath) {
  const auto close = [](HWND d) { SendMessage(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
  CExportRepotsDlg exportDialog("C:\\Карты\\Inbox", nullptr, HWND{});
  EXPECT_EQ(RunModal(exportDialog, close).first, IDCANCEL);
  EXPECT_EQ(exportDialog.GetInboxFolder(), "C:\\Карты\\Inbox");

  uint8_t image[16] = {};
  CUpdatePODlg update(nullptr, "/opt/прошивки/qv.prg");
  update.imageBuffer = image;
  update.keyTable.Count = 3;
  EXPECT_EQ(RunModal(update, close).first, IDOK);  // its close ends with 1 whichever button
  EXPECT_EQ(update.GetFilePath(), "/opt/прошивки/qv.prg");
  EXPECT_EQ(update.imageBuffer, image);
  EXPECT_EQ(update.keyTable.Count, 3);
}

// The offset's time of day travels as signed seconds beside the display mode.
TEST_F(ToolDialogs, ReportViewersSendTheTimeOfDayAsSeconds) {
  const struct {
    int32_t timeParam;
    TimeOfDay bias;
    LPARAM seconds;
  } cases[] = {
      {0, {true, 0}, 0},
      {2, {true, 5 * 3600 + 30 * 60 + 15}, 19815},
      {1, {true, 23 * 3600 + 59 * 60 + 59}, 86399},
  };
  RecordingWindow mainWindow;
  CReportDlg oldest(nullptr);
  CQV3ReportDlg newer(nullptr);
  for (CReportViewerFrame* viewer :
       {static_cast<CReportViewerFrame*>(&oldest), static_cast<CReportViewerFrame*>(&newer)}) {
    viewer->NotifyWnd = mainWindow.GetSafeHwnd();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.seconds);
      mainWindow.Clear();
      viewer->TimeParam = c.timeParam;
      viewer->TimeBias = c.bias;
      viewer->ReportTimeSettings();
      const auto sent = mainWindow.Records();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].msg, WM_QV_TIME_SETTINGS);
      EXPECT_EQ(static_cast<int32_t>(sent[0].wParam), c.timeParam);
      EXPECT_EQ(sent[0].lParam, c.seconds);
    }
  }
}

}  // namespace
}  // namespace qv
