// Scroll-bar controls, notifications reflected to a subclassing control,
// WM_SIZE and the first size of a child dialog placed freely.
#include <QScrollBar>
#include <QTabBar>

#include "gui_test.h"
#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/scroll_bar.h"
#include "platform/tab.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;

namespace {

// Records WM_HSCROLL / WM_VSCROLL / WM_SIZE and the notifications its own map sees.
class ScrollRecorder : public CDialog {
 public:
  using CDialog::CDialog;
  // One scroll message taken apart: the action code from the low word of wParam, the thumb
  // position from its high word, and the bar's handle from lParam.
  struct Scroll {
    UINT msg;
    int code;
    int pos;
    HWND bar;
  };
  std::vector<Scroll> scrolls;
  std::vector<LPARAM> sizes;
  int tab_notes = 0;

  // Messages are recorded before the base class handles them, so the lists hold them in order of
  // arrival whether or not anything answers. Everything is passed on, and the dialog's behaviour
  // is unchanged.
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_HSCROLL || msg == WM_VSCROLL) scrolls.push_back({msg, LOWORD(w), HIWORD(w), HwndFromLParam(l)});
    if (msg == WM_SIZE) sizes.push_back(l);
    return CDialog::WindowProc(msg, w, l);
  }

 protected:
  BOOL OnInitDialog() override {
    // The handler is for control 1000, the tab of the subclassing test. In the other dialogs no
    // such control exists and tab_notes stays 0.
    OnNotify(1000, TCN_SELCHANGE, [this](const NMHDR&) { ++tab_notes; });
    return TRUE;
  }
};

class ReflectingTab : public CWnd {
 public:
  int reflected = 0;
  bool take = true;

 protected:
  // The return value decides who handles the notification: true keeps it in the control, false
  // lets it go on to the dialog. The counter rises in both cases, so a test can tell "seen" from
  // "taken". lParam is read as an NMHDR only after msg has proved to be WM_NOTIFY.
  bool OnChildNotify(UINT msg, WPARAM, LPARAM lParam, LRESULT* result) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (msg != WM_NOTIFY || hdr->code != TCN_SELCHANGE) return false;
    ++reflected;
    *result = 0;
    return take;
  }
};

class ScrollReflectSizeTest : public GuiTest {};

TEST_F(ScrollReflectSizeTest, AScrollBarReportsTheUsersActionsAndMovesOnlyWhenCodeSetsIt) {
  // The flag selects the direction: the bar made with true reports WM_VSCROLL below, the one made
  // with false WM_HSCROLL.
  ScrollRecorder dialog(Dialog(9851, "", {ScrollBar(1280, true), ScrollBar(1281, false)}));
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  ScrollBarSetRange(h, 1280, 0, 50);
  // The call returns the previous position, 0, and not the new one. The requested 80 lies above
  // the maximum of 50, so the bar stops at 50.
  EXPECT_EQ(ScrollBarSetPos(h, 1280, 80), 0);
  EXPECT_EQ(ScrollBarGetPos(h, 1280), 50);  // kept within the range
  ScrollBarSetPos(h, 1280, 10);
  int lo = -1, hi = -1;
  ScrollBarGetRange(h, 1280, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);

  auto* bar = As<QScrollBar>(h, 1280);
  ASSERT_NE(bar, nullptr);
  // Qt would normally move the bar on each of these actions. Here an action only sends a message,
  // and the position stays at 10 until code calls ScrollBarSetPos, as the recorder never does.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  bar->setSliderPosition(33);               // a thumb drag
  EXPECT_EQ(ScrollBarGetPos(h, 1280), 10);  // nobody answered: the bar stays
  ASSERT_EQ(dialog.scrolls.size(), 4u);
  EXPECT_EQ(dialog.scrolls[0].code, SB_LINEDOWN);
  EXPECT_EQ(dialog.scrolls[1].code, SB_PAGEUP);
  EXPECT_EQ(dialog.scrolls[2].code, SB_BOTTOM);
  EXPECT_EQ(dialog.scrolls[3].code, SB_THUMBTRACK);
  // The position the user asked for travels in the message, while the bar still stands at 10. A
  // handler has to take it from there.
  EXPECT_EQ(dialog.scrolls[3].pos, 33);
  for (const auto& s : dialog.scrolls) {
    EXPECT_EQ(s.msg, WM_VSCROLL);
    EXPECT_EQ(s.bar, dialog.GetDlgItem(1280));
  }

  // Both directions share the end codes: the minimum of a horizontal bar is reported as SB_TOP
  // too.
  As<QScrollBar>(h, 1281)->triggerAction(QAbstractSlider::SliderToMinimum);
  ASSERT_EQ(dialog.scrolls.size(), 5u);
  EXPECT_EQ(dialog.scrolls[4].msg, WM_HSCROLL);
  EXPECT_EQ(dialog.scrolls[4].code, SB_TOP);

  // Bars are placed by code, not by the layout.
  EXPECT_TRUE(MoveWindow(dialog.GetDlgItem(1280), 3, 4, 17, 60));
  // A resize makes the dialog lay out its controls again. The bar must keep the rectangle
  // MoveWindow gave it, so pending events are served before the geometry is read.
  dialog.GetWidget()->resize(300, 200);
  ServePendingMessages();
  EXPECT_EQ(bar->geometry(), QRect(3, 4, 17, 60));
}

TEST_F(ScrollReflectSizeTest, ASubclassingControlSeesItsNotificationBeforeItsDialog) {
  ScrollRecorder dialog(Dialog(9852, "", {Tab(1000, {"Общие", "SMS"})}));
  ASSERT_TRUE(dialog.Create());
  ReflectingTab tab;
  // Subclassing comes after Create, since the control must exist to be found by its id.
  ASSERT_TRUE(tab.SubclassDlgItem(1000, &dialog));
  auto* bar = As<detail::TabWidget>(dialog.GetSafeHwnd(), 1000)->bar();
  // The tab starts on page 0, so choosing 1 is a real change. Going back to 0 later is another
  // one, sent with take switched off.
  bar->setCurrentIndex(1);
  EXPECT_EQ(tab.reflected, 1);
  EXPECT_EQ(dialog.tab_notes, 0);  // taken by the control
  tab.take = false;
  bar->setCurrentIndex(0);
  EXPECT_EQ(tab.reflected, 2);
  EXPECT_EQ(dialog.tab_notes, 1);  // left to the dialog's own map
}

TEST_F(ScrollReflectSizeTest, ADialogHearsItsSizeAndAFreeChildStartsAtItsOwnSize) {
  ScrollRecorder host(Dialog(9853, "", {}).Style(dialog_style::Resizable));
  ASSERT_TRUE(host.Create());
  // Sizes recorded while the dialog was being created are dropped, so the last entry can only come
  // from the resize below.
  host.sizes.clear();
  host.GetWidget()->resize(420, 310);
  ServePendingMessages();
  ASSERT_FALSE(host.sizes.empty());
  // WM_SIZE packs the client width into the low word of lParam and the height into the high word:
  // 420 and 310.
  EXPECT_EQ(GET_X_LPARAM(host.sizes.back()), 420);
  EXPECT_EQ(GET_Y_LPARAM(host.sizes.back()), 310);

  CDialog child(Dialog(9854, "", {Edit(1026)}).Style(dialog_style::Child).Size(200, 120));
  ASSERT_TRUE(child.Create(&host));
  const RECT r = GetClientRect(child.GetSafeHwnd());
  // The template's 200 by 120 is in dialog units, which depend on the font, so it is converted
  // with the child's own metrics. The comparison is "at least", not "equal", leaving the child
  // free to start larger.
  EXPECT_GE(r.Width(), detail::DialogUnits(child.GetWidget()).X(200));
  EXPECT_GE(r.Height(), detail::DialogUnits(child.GetWidget()).Y(120));
  // The first size is no lower limit: 50 by 40 pixels is accepted although the child started
  // larger.
  EXPECT_TRUE(MoveWindow(child.GetSafeHwnd(), 5, 6, 50, 40));  // then the owner places it
  EXPECT_EQ(GetClientRect(child.GetSafeHwnd()).Width(), 50);
}

}  // namespace
