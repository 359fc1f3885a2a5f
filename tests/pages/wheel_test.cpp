// The wheel over a combo, a slider and a time picker of real pages in their
// scroll frames: without the focus it scrolls the page and changes nothing;
// with the focus it changes the value and marks the profile modified.
#include <gtest/gtest.h>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>

#include <functional>
#include <memory>
#include <string>

#include "pages/scroll_frame.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/recording_window.h"
#include "platform/scroll_bar.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"
#include "raw_profile.h"
#include "resources/peripherals_page_dialog.h"
#include "resources/st_event_pages.h"
#include "resources/voice_page_dialog.h"
#include "support/user_input.h"

namespace qv {
namespace {

using namespace platform;

// The control's value as the user sees it.
std::string ValueOf(QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) return "item " + std::to_string(combo->currentIndex());
  if (auto* slider = qobject_cast<QAbstractSlider*>(w)) return "position " + std::to_string(slider->value());
  if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) return picker->time().toString().toStdString();
  return "?";
}

// A real page in its scroll frame inside a shown window, for one case.
class FramedPage {
 public:
  ~FramedPage() {
    if (frame) frame->DestroyWindow();
    host.DestroyWindow();
  }

  // The frame shows all of the page's width and a part of its height that
  // still holds the control; the page loaded, the control set in the middle
  // of its range by code.
  void Make(int pageId, int controlId, const std::function<void(QVDRV_Profile_t&)>& prepare) {
    ASSERT_TRUE(host.Create());
    frame = std::make_unique<CScrollDlg>(pageId, host.GetSafeHwnd());
    ASSERT_TRUE(frame->Create(host.GetSafeHwnd()));
    page = frame->Page()->GetSafeHwnd();
    frame->Page()->NotifyWnd = main.GetSafeHwnd();
    loaded = pages_test::RawProfile(46);
    if (prepare) prepare(loaded);
    ASSERT_TRUE(frame->Page()->LoadFromProfile(loaded));
    control = detail::WidgetOf(GetDlgItem(page, controlId));
    ASSERT_NE(control, nullptr);
    if (qobject_cast<QComboBox*>(control)) ComboSetCurSel(page, controlId, 1);
    if (auto* slider = qobject_cast<QAbstractSlider*>(control))
      SliderSetPos(page, controlId, (slider->minimum() + slider->maximum()) / 2);
    if (qobject_cast<QDateTimeEdit*>(control)) {
      SYSTEMTIME t{};
      t.wYear = 2000;
      t.wMonth = t.wDay = 1;
      t.wHour = 10;
      ASSERT_TRUE(DateTimeSetTime(page, controlId, t));
    }
    const RECT size = frame->PageSize();
    const int bottom = control->mapTo(frame->Page()->GetWidget(), QPoint(0, control->height())).y();
    const int height = std::min(size.Height() - 40, bottom + 10);
    ASSERT_GT(height, bottom) << "the control lies too low on its page for this frame";
    host.GetWidget()->resize(size.Width() + 80, height + 80);
    MoveWindow(frame->GetSafeHwnd(), 0, 0, size.Width() + 40, height);
    frame->LayoutScrollBars();
    ASSERT_TRUE(user_input::ShowActive(host.GetWidget()));
    ASSERT_TRUE(IsWindowVisible(frame->GetDlgItem(kScrollBarVertical)));
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    main.Clear();
  }
  int Scrolled() const { return ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical); }
  QVDRV_Profile_t Saved() const {
    QVDRV_Profile_t p = loaded;
    EXPECT_TRUE(frame->Page()->SaveToProfile(p));
    return p;
  }
  size_t Changes() const { return main.Records(WM_QV_PROFILE_CHANGED).size(); }

  CDialog host{tpl::Dialog(9311, "", {}).Style(dialog_style::Resizable)};
  RecordingWindow main;
  std::unique_ptr<CScrollDlg> frame;
  HWND page{};
  QWidget* control = nullptr;
  QVDRV_Profile_t loaded{};
};

TEST(UnfocusedWheel, ScrollsThePageAndLeavesTheValueAFocusedOneChangesIt) {
  EnsureApplication();
  struct Case {
    const char* what;
    int pageId, controlId;
    std::function<void(QVDRV_Profile_t&)> prepare;
  };
  const Case cases[] = {
      {"peripherals, Период опроса", 194, resources::peripherals_page::kMeterPeriodCombo, nullptr},
      {"voice, speaker slider", 187, resources::voice_page::kSpeakerSlider, nullptr},
      {"ST time events, start picker", 217, resources::StTimeStartPicker(1),
       [](QVDRV_Profile_t& p) { p.StTimeEvents[1].Head = 1 << 2; }},  // "Каждый день": the row shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramedPage f;
    f.Make(c.pageId, c.controlId, c.prepare);
    if (::testing::Test::HasFatalFailure()) return;
    QWidget* control = f.control;
    const std::string value = ValueOf(control);
    const QVDRV_Profile_t before = f.Saved();
    ASSERT_FALSE(control->hasFocus());

    user_input::TurnWheel(control, -1);
    EXPECT_EQ(ValueOf(control), value);
    EXPECT_EQ(pages_test::Bytes(f.Saved()), pages_test::Bytes(before));
    EXPECT_EQ(f.Changes(), 0u);
    EXPECT_FALSE(control->hasFocus());
    EXPECT_GT(f.Scrolled(), 0);
    EXPECT_EQ(f.frame->Page()->GetWidget()->y(), -f.Scrolled());

    // The wheel anywhere over the page scrolls it back.
    const int scrolled = f.Scrolled();
    user_input::TurnWheel(f.frame->GetWidget(), 1);
    EXPECT_LT(f.Scrolled(), scrolled);

    SetFocus(GetDlgItem(f.page, c.controlId));
    ASSERT_TRUE(control->hasFocus());
    const int still = f.Scrolled();
    user_input::TurnWheel(control, -1);
    EXPECT_NE(ValueOf(control), value);
    EXPECT_NE(pages_test::Bytes(f.Saved()), pages_test::Bytes(before));
    EXPECT_GE(f.Changes(), 1u);
    EXPECT_EQ(f.Scrolled(), still);
  }
}

}  // namespace
}  // namespace qv
