// Every dialog template and every page of each model's tab set, offscreen at
// the size the program gives them: no control drawn over another, every text
// whole in its control's font, every combo one line high, no list column twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <string>

#include "app/tab_ctrl.h"
#include "app/tab_sets.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/tab.h"
#include "platform/wait.h"
#include "platform/window_registry.h"
#include "resources/dialogs.h"
#include "resources/main_resources.h"
#include "support/layout_check.h"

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
  for (int id : resources::DialogIds()) {
    const DialogTemplate* tpl = resources::FindDialog(id);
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
    tabs.SetModel(set.kind, set.variant);
    const std::vector<TabEntry> entries = TabSetOf(set.kind, set.variant);
    for (size_t i = 0; i < entries.size(); ++i) {
      TabSetCurSel(main.GetSafeHwnd(), resources::kTabHost, static_cast<int>(i));
      tabs.ShowPage(static_cast<int>(i));
      tabs.LayoutPages();
      Settle();
      const HWND page = tabs.ShownWindowOf(entries[i].dialogId);
      ASSERT_TRUE(page);
      ExpectNoProblems(detail::WidgetOf(page),
                       "kind " + std::to_string(set.kind) + " page " + std::to_string(entries[i].dialogId));
    }
  }
}

}  // namespace
}  // namespace qv::test
