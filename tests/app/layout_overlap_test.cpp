// Every dialog template and every page of each model's tab set, offscreen at
// the size the program gives them: no control drawn over another, every text
// whole in its control's font, every combo one line high, no list column twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstring>
#include <string>

#include "app/tab_host.h"
#include "app/tab_sets.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/sd_card_dialog.h"
#include "engine/hwinfo.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/tab.h"
#include "platform/wait.h"
#include "platform/window_registry.h"
#include "resources/diagnostics_ids.h"
#include "resources/main_resources.h"
#include "resources/oldest_diagnostics_ids.h"
#include "resources/outputs_page_dialog.h"
#include "support/every_template.h"
#include "support/layout_check.h"
#include "support/temp_folder.h"
#include "tools/calibration_dialog.h"

namespace qv::test {
namespace {

using namespace platform;

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void ExpectNoProblems(const QWidget* window, const std::string& where) {
  for (const std::string& problem : LayoutProblems(window)) ADD_FAILURE() << where << ": " << problem;
}

TEST(LayoutOverlap, NoControlOfATemplateOverlapsOrCutsItsText) {
  EnsureApplication();
  for (int id : EveryTemplateId()) {
    const DialogTemplate* tpl = TemplateById(id);
    ASSERT_NE(tpl, nullptr);
    if (tpl->style & dialog_style::Child) continue;  // pages: in their tab sets below
    CDialog dialog(*tpl);
    ASSERT_TRUE(dialog.Create());
    QWidget* window = dialog.GetWidget();
    window->show();
    Settle();
    ExpectNoProblems(window, "dialog " + std::to_string(id));
  }
}

// The main dialog's template at its first size holds the tab host as the
// program makes it; every tab of every set is shown in turn.
TEST(LayoutOverlap, NoControlOfAnyPageOverlapsOrCutsItsText) {
  EnsureApplication();
  CDialog main(resources::MainDialog());
  ASSERT_TRUE(main.Create());
  CQVTabCtrl tabs;
  ASSERT_TRUE(tabs.CreatePages(main.GetSafeHwnd()));
  main.GetWidget()->show();
  Settle();
  struct Set {
    int kind, variant;
  };
  for (const Set set : {Set{0, 0}, Set{5, 0}, Set{5, 2}, Set{6, 0}, Set{7, 0}}) {
    tabs.SetModel(ModelKind{set.kind}, set.variant);
    const std::vector<TabEntry> entries = TabSetOf(ModelKind{set.kind}, set.variant);
    for (size_t i = 0; i < entries.size(); ++i) {
      TabSetCurSel(main.GetSafeHwnd(), resources::kTabHost, static_cast<int>(i));
      tabs.ShowPage(static_cast<int>(i));
      tabs.LayoutPages();
      Settle();
      const HWND page = tabs.ShownWindowOf(entries[i].dialogId);
      ASSERT_TRUE(page);
      const std::string where = "kind " + std::to_string(set.kind) + " page " + std::to_string(entries[i].dialogId);
      ExpectNoProblems(detail::WidgetOf(page), where);
      // The outputs page shows the value of a discrete condition on IN1.
      if (entries[i].dialogId == 196) {
        const HWND outputs = tabs.PageOf(196)->GetSafeHwnd();
        const int condition = resources::outputs_page::kConditionCombo[0];
        ComboSetCurSel(outputs, condition, 1);
        SendMessage(outputs, WM_COMMAND, MAKEWPARAM(condition, CBN_SELCHANGE), 0);
        Settle();
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(outputs, resources::outputs_page::kDiscreteCombo[0])));
        ExpectNoProblems(detail::WidgetOf(page), where + " with a discrete condition");
      }
    }
  }
}

// A controller's text field, in its code page.
template <size_t N>
void CopyText(char (&to)[N], const std::string& utf8) {
  const std::string text = Utf8ToCp1251(utf8);
  ASSERT_LT(text.size(), N);
  std::memcpy(to, text.c_str(), text.size() + 1);
}

// Dialogs whose code makes columns, sets fonts or writes the texts: with the
// longest texts the code writes there.
TEST(LayoutOverlap, NoControlOverlapsOrCutsTheTextsTheDialogsCodeWrites) {
  EnsureApplication();
  {
    CQv3TestFFSDlg sd;
    ASSERT_TRUE(sd.Create());
    QVDRV_HwInfo_t hw{};
    CopyText(hw.SdResultText, "Программно не поддерживается");
    hw.SdByte = 32;
    hw.SdValue0 = 3906;
    hw.SdValues[0] = 3515;
    for (int i = 0; i < 4; ++i) {
      hw.SdValues[1 + i] = 365;
      hw.SdValues[5 + i] = 65535;
      hw.SdSizes[i] = 400000;
      CopyText(hw.PhotoQueue[i], "311224\\235959.jpg ожидает передачи...");
    }
    CopyText(hw.PhotoTransferText, "\"...\\ReqPic2\\311224\\235959.jpg\" передано 65536 из 131072 байт (50%)");
    sd.ShowStatus(hw);
    sd.GetWidget()->show();
    Settle();
    EXPECT_EQ(GetDlgItemText(sd.GetSafeHwnd(), resources::diag::kSdFolderSizes[0]), "400000 (10%)");
    ExpectNoProblems(sd.GetWidget(), "SD card dialog");
  }
  {
    CTestDlg oldest(nullptr, false, 5, true);
    ASSERT_TRUE(oldest.Create());
    SetDlgItemText(oldest.GetSafeHwnd(), resources::oldest_diag::kTimeSourceText, "внутренний таймер");
    oldest.GetWidget()->show();
    Settle();
    ExpectNoProblems(oldest.GetWidget(), "oldest diagnostics");
  }
  {
    TempFolder folder;
    RecordingWindow window;
    window.CreateMessageWindow();
    QVDRVManager manager(folder.Path(), window.GetSafeHwnd());
    CTarirovkaDlg calibration(&manager, folder.Path(), HWND{});
    ASSERT_TRUE(calibration.Create());
    Settle();
    ExpectNoProblems(calibration.GetWidget(), "calibration");
  }
}

}  // namespace
}  // namespace qv::test
