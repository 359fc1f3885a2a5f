// A page of class P made in a host dialog of the tests; its changes go to a
// recording window that stands for the main dialog.
#pragma once
#include <memory>
#include <string>

#include "engine/profile.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "raw_profile.h"
#include "test_pages.h"

namespace pages_test {

template <class P>
class HostedPage : public GuiTest {
 public:
  void SetUp() override {
    GuiTest::SetUp();
    BeforeCreate();
    ASSERT_TRUE(host_.Create());
    page_ = std::make_unique<P>();
    ASSERT_TRUE(page_->Create(host_.GetSafeHwnd()));
    page_->NotifyWnd = main_.GetSafeHwnd();
  }
  void TearDown() override {
    page_->DestroyWindow();
    page_.reset();
    host_.DestroyWindow();
  }
  // What a test does before the page is made.
  virtual void BeforeCreate() {}

  platform::HWND Page() const { return page_->GetSafeHwnd(); }
  void Command(int id, int code) {
    platform::SendMessage(Page(), platform::WM_COMMAND, platform::MAKEWPARAM(id, code),
                          platform::HwndToLParam(platform::GetDlgItem(Page(), id)));
  }
  // As the user picks the item: the selection, then its notification.
  void Choose(int id, int index) {
    platform::ComboSetCurSel(Page(), id, index);
    Command(id, platform::CBN_SELCHANGE);
  }
  std::string Text(int id) const { return platform::GetDlgItemText(Page(), id); }
  size_t Changes() const { return main_.Records(platform::WM_QV_PROFILE_CHANGED).size(); }
  // Loads in and saves into a copy of it; false when either refuses.
  bool LoadSave(const qv::QVDRV_Profile_t& in, qv::QVDRV_Profile_t& out) {
    out = in;
    return page_->LoadFromProfile(in) && page_->SaveToProfile(out);
  }
  // Loads in; a save into a copy of it gives every byte back. The copy.
  qv::QVDRV_Profile_t ExpectUnchangedSave(const qv::QVDRV_Profile_t& in) {
    qv::QVDRV_Profile_t out;
    EXPECT_TRUE(LoadSave(in, out));
    EXPECT_EQ(Bytes(out), Bytes(in));
    return out;
  }

  platform::CDialog host_{platform::tpl::Dialog(9501, "", {})};
  platform::RecordingWindow main_;
  std::unique_ptr<P> page_;
};

}  // namespace pages_test
