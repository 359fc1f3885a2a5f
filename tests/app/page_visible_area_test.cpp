// Every tab of every model's tab set in the main dialog, at the dialog's first
// size and at 1024x600: each shown control lies inside the visible area of
// each of its parents, or its page's frame scrolls to it; combos show every
// item whole, list headings fit, texts are whole in every state the main
// dialog sets (a password set, every notice shown), groups hold no blank
// band; and the main dialog's boxes open centred on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/tab_sets.h"
#include "main_dialog_fixture.h"
#include "pages/scroll_frame.h"
#include "platform/message_box.h"
#include "platform/scroll_bar.h"
#include "platform/tab.h"
#include "platform/window_registry.h"
#include "resources/main_resources.h"
#include "resources/outputs_page_dialog.h"
#include "resources/st_event_pages.h"
#include "support/top_modal.h"
#include "support/visible_area.h"

namespace qv::test {
namespace {

using namespace platform;

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The nearest scroll frame that holds w.
CScrollDlg* FrameOf(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    const HWND h = detail::HandleOfWidget(p);
    if (detail::WidgetOf(h) != p) continue;
    if (auto* frame = dynamic_cast<CScrollDlg*>(detail::WndOf(h))) return frame;
  }
  return nullptr;
}

// The bar's position that shows [from, to) of the page in a view of length
// room, or the one that shows its start where it cannot show it whole.
int PositionFor(int from, int to, int room) { return std::max(0, std::min(from, to - room)); }

// Scrolls frame, with its bars as a user does, so that w shows in it.
void ScrollFrameTo(CScrollDlg& frame, const QWidget* w) {
  const QWidget* page = frame.Page() ? frame.Page()->GetWidget() : nullptr;
  if (!page || !page->isAncestorOf(w)) return;  // the frame's own bars
  // The page moves as a whole: w's place in it is the same at any scroll.
  const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
  const HWND f = frame.GetSafeHwnd();
  const RECT c = GetClientRect(f);
  for (const int bar : {kScrollBarVertical, kScrollBarHorizontal}) {
    const HWND control = frame.GetDlgItem(bar);
    if (!IsWindowVisible(control)) continue;
    const bool vertical = bar == kScrollBarVertical;
    // What the page shows of itself: its part inside the frame.
    const int room = vertical ? std::min(c.Height(), page->y() + page->height()) - std::max(0, page->y())
                              : std::min(c.Width(), page->x() + page->width()) - std::max(0, page->x());
    const int from = vertical ? r.top() : r.left();
    const int to = (vertical ? r.bottom() : r.right()) + 1;
    SendMessage(f, vertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<unsigned>(SB_THUMBPOSITION), static_cast<unsigned>(PositionFor(from, to, room))),
                HwndToLParam(control));
  }
}

// Every frame that holds w, the nearest first, scrolls to it.
void ScrollTo(const QWidget* w) {
  for (CScrollDlg* frame = FrameOf(w); frame; frame = FrameOf(frame->GetWidget())) ScrollFrameTo(*frame, w);
}

// What a window's frame may take of the screen.
constexpr int kFrameRoom = 64;

struct Set {
  int kind, variant;
};
constexpr Set kSets[] = {{0, 0}, {5, 0}, {5, 1}, {6, 0}, {7, 0}};

class PageVisibleArea : public MainDialogFixture {
 protected:
  // No controller: the start-up dialog is cancelled at once.
  CQuorvelRSetupDlg& Open() {
    ScopedModalHook cancel([](CDialog& d) { d.EndDialog(IDCANCEL); });
    CQuorvelRSetupDlg& dlg = Start();
    dlg.GetWidget()->show();
    Settle();
    return dlg;
  }
  // Every tab of every set, as the user picks it: one line per fault; also
  // runs at each tab before it is scrolled.
  void ExpectEveryTabSeen(CQuorvelRSetupDlg& dlg, const std::string& size,
                          const std::function<void(int page, const std::string& where)>& also = nullptr) {
    CQVTabCtrl& tabs = dlg.TabHost();
    const QWidget* main = dlg.GetWidget();
    for (const Set set : kSets) {
      dlg.ShowTabSet(ModelKind{set.kind}, set.variant);
      Settle();
      const std::vector<TabEntry> entries = TabSetOf(ModelKind{set.kind}, set.variant);
      for (size_t i = 0; i < entries.size(); ++i) {
        TabSetCurSel(dlg.GetSafeHwnd(), resources::kTabHost, static_cast<int>(i));
        tabs.ShowPage(static_cast<int>(i));
        Settle();
        const std::string where = size + ", kind " + std::to_string(set.kind) + "/" + std::to_string(set.variant) +
                                  " tab " + std::to_string(i) + " page " + std::to_string(entries[i].dialogId);
        if (also) also(entries[i].dialogId, where);
        for (const std::string& p : VisibleAreaProblems(main, ScrollTo)) ADD_FAILURE() << where << ": " << p;
        // Everything the row rules can show: the outputs page with a discrete condition on every input.
        if (entries[i].dialogId == 196) {
          const HWND outputs = tabs.PageOf(196)->GetSafeHwnd();
          for (int row = 0; row < 3; ++row) {
            const int condition = resources::outputs_page::kConditionCombo[row];
            ComboSetCurSel(outputs, condition, 1);
            SendMessage(outputs, WM_COMMAND, MAKEWPARAM(condition, CBN_SELCHANGE), 0);
          }
          Settle();
          for (const std::string& p : VisibleAreaProblems(main, ScrollTo))
            ADD_FAILURE() << where << " with discrete conditions: " << p;
        }
        // The states page's second sub-page, picked on its own strip.
        if (entries[i].dialogId == 225) {
          auto* strip = detail::WidgetOf(GetDlgItem(tabs.PageOf(225)->GetSafeHwnd(), resources::kStEventsTab))
                            ->findChild<QTabBar*>();
          ASSERT_TRUE(strip);
          strip->setCurrentIndex(1);
          Settle();
          for (const std::string& p : VisibleAreaProblems(main, ScrollTo))
            ADD_FAILURE() << where << " on its parameter events: " << p;
          strip->setCurrentIndex(0);
        }
        tabs.LayoutPages();  // back to unscrolled
      }
    }
  }
};

// The first size is that of the largest page of the tab set shown, where
// the screen has the room, and a window not resized follows the set: a page
// shows a bar only where the window has reached that edge of the screen,
// less the room of a window frame. The window stays on its screen, centred.
TEST_F(PageVisibleArea, EveryTabOfEveryModelShowsWholeAtTheFirstSize) {
  CQuorvelRSetupDlg& dlg = Open();
  QWidget* main = dlg.GetWidget();
  const RECT work = GetWorkArea(dlg.GetSafeHwnd());
  const QRect screen(work.left, work.top, work.Width(), work.Height());
  const QSize limit(work.Width() - kFrameRoom, work.Height() - kFrameRoom);
  // The bars of a frame follow its size when its page is shown.
  ExpectEveryTabSeen(dlg, "first size", [&](int id, const std::string& where) {
    // Larger than the small screen where the screen has the room for it.
    for (const std::string& p : PlacementProblems(main, nullptr)) {
      if (p.find(" larger than ") == std::string::npos) ADD_FAILURE() << where << ": " << p;
    }
    EXPECT_TRUE(screen.contains(main->frameGeometry())) << where;
    const HWND frame = dlg.TabHost().ShownWindowOf(id);
    if (HasVisibleStyle(GetDlgItem(frame, kScrollBarVertical))) {
      EXPECT_GE(main->height(), limit.height()) << where;
    }
    if (HasVisibleStyle(GetDlgItem(frame, kScrollBarHorizontal))) {
      EXPECT_GE(main->width(), limit.width()) << where;
    }
  });
}

TEST_F(PageVisibleArea, EveryTabOfEveryModelShowsWholeAt1024x600) {
  CQuorvelRSetupDlg& dlg = Open();
  QWidget* main = dlg.GetWidget();
  main->resize(1024, 600);
  Settle();
  ASSERT_EQ(main->size(), QSize(1024, 600));
  ExpectEveryTabSeen(dlg, "1024x600");
  // With every notice and every control the main dialog can show on the pages.
  CQVTabCtrl& tabs = dlg.TabHost();
  tabs.ShowStopGprsNotice(true);
  tabs.ShowExtendedControls(SW_SHOW);
  tabs.ShowNavSystemChoice(true);
  tabs.ShowVoiceInputNotice(1);
  tabs.SetPasswordState("12345678");
  ExpectEveryTabSeen(dlg, "1024x600 with everything shown");
}

// The photos command without a card answers with a box over the main dialog.
TEST_F(PageVisibleArea, TheBoxOfThePhotosCommandOpensCentredOnTheMainDialog) {
  CQuorvelRSetupDlg& dlg = Open();
  const QWidget* main = dlg.GetWidget();
  std::string text;
  {
    ScopedMessageBoxAnswers real;  // the fixture's answerer comes back after it
    SetMessageBoxAnswerer(nullptr);
    WhenModalUp look([&](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_TRUE(box);
      Settle();
      text = box->text().toStdString();
      for (const std::string& p : PlacementProblems(box, main)) ADD_FAILURE() << p;
      box->button(QMessageBox::Ok)->click();
    });
    SendMessage(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(resources::kCmdPhotos, 0), 0);
    EXPECT_EQ(look.Looked(), 1);
  }
  EXPECT_FALSE(text.empty());
}

// Larger than any page: a page that fills more room than it needs keeps its
// groups as high as their rows.
TEST_F(PageVisibleArea, EveryTabOfEveryModelShowsWholeAt1600x1200) {
  CQuorvelRSetupDlg& dlg = Open();
  QWidget* main = dlg.GetWidget();
  main->resize(1600, 1200);
  Settle();
  ASSERT_EQ(main->size(), QSize(1600, 1200));
  ExpectEveryTabSeen(dlg, "1600x1200");
}

}  // namespace
}  // namespace qv::test
