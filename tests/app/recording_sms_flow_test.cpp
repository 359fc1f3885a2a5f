// The recording and SMS pages in the main dialog against an emulated
// controller of type 0 and of type 5 (firmware 104): a typed speed, minimum
// interval, channel number and reply mode reach the wire as the profile
// layouts place them and come back on the pages after a read.
#include <gtest/gtest.h>
#include <QAbstractButton>

#include <memory>
#include <random>
#include <vector>

#include "app/tab_host.h"
#include "common/profile_file.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/gsm_registrator_page.h"
#include "pages/gsm_sms_page.h"
#include "pages/oldest_registrator_page.h"
#include "pages/oldest_sms_page.h"
#include "pages/page_factory.h"
#include "pages/raw_profile.h"
#include "pages/scroll_frame.h"
#include "pages_in_host_fixture.h"
#include "platform/dialog_widget.h"
#include "platform/window_registry.h"
#include "resources/recording_pages.h"
#include "resources/sms_pages.h"

namespace qv::test {
namespace {

using namespace platform;
namespace rec = resources::recording_page;
namespace sms = resources::sms_page;

bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// Whether a control lies inside the visible area of the window a tab shows,
// less the scroll bars when it is a frame.
bool InSight(HWND shown, bool frame, HWND control) {
  const RECT f = GetWindowRect(shown), e = GetWindowRect(control);
  const int below = frame && HasVisibleStyle(GetDlgItem(shown, kScrollBarHorizontal)) ? 19 : 0;
  const int right = frame && HasVisibleStyle(GetDlgItem(shown, kScrollBarVertical)) ? 19 : 0;
  return e.top >= f.top && e.left >= f.left && e.bottom <= f.bottom - below && e.right <= f.right - right;
}

QVDRV_Profile_t RandomProfile(uint32_t seed, uint32_t marker) {
  QVDRV_Profile_t p;
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<uint8_t>(random());
  p.ExtMarker = marker;
  pages_test::KeepToTheWire(p);
  return p;
}

// What the recording page (kinds 0, 3..6) and the SMS page (kinds 0, 3..5,
// 7) give back unchanged: ZeroSpeed 2 and the input configuration's ExtFlags
// bits in both places; the GSM recording page's flag words as the flag view
// writes them.
QVDRV_Profile_t Normalised(QVDRV_Profile_t p, int kind) {
  if (kind != 7) {
    p.ZeroSpeed = 2;
    if (kind != 0) {
      QVDRV_Flags_t flags;
      ProfileToFlags(flags, p);
      FlagsToProfile(flags, p);
    }
    QVDRV_InputCfg_t cfg;
    ProfileToInputCfg(cfg, p);
    InputCfgToProfile(cfg, p);
  }
  return p;
}

// The tab host with the recording and SMS pages real and every other page a
// bare one, so that the bytes compared are theirs.
class RecordingAndSmsInTheHost : public SomePagesInTheHost {
 protected:
  RecordingAndSmsInTheHost()
      : SomePagesInTheHost(9602, {CTab2_Registrator::kDialogId, CQV3Tab2_Registrator::kDialogId,
                                  CTab4_GSMSMS::kDialogId, CQV3Tab4_GSMSMS::kDialogId}) {}
  HWND PageWindow(int dialogId) const { return host_->PageOf(dialogId)->GetSafeHwnd(); }
};

TEST_F(RecordingAndSmsInTheHost, AnUnchangedSaveGivesEveryByteBackForKinds0To7) {
  for (int kind : {0, 5, 6, 7}) {
    for (uint32_t seed : {31u, 32u, 33u}) {
      for (uint32_t marker : {0u, kExtMarkerValid}) {
        SCOPED_TRACE(kind * 1000 + seed * 10 + (marker != 0));
        const QVDRV_Profile_t in = RandomProfile(seed, marker);
        ExpectUnchangedSave(kind, in, Normalised(in, kind));
      }
    }
  }
}

TEST_F(RecordingAndSmsInTheHost, RefusalsSetTheRecordingAndSmsBits) {
  for (int kind : {0, 5, 7}) {
    SCOPED_TRACE(kind);
    host_->SetModel(ModelKind{kind}, 0);
    EXPECT_TRUE(host_->LoadPages(RandomProfile(34, 0)));
    const HWND rec = PageWindow(kind == 0 ? CTab2_Registrator::kDialogId : CQV3Tab2_Registrator::kDialogId);
    const HWND sms = PageWindow(kind == 0 ? CTab4_GSMSMS::kDialogId : CQV3Tab4_GSMSMS::kDialogId);
    SetDlgItemText(rec, rec::kAnEdit[0], "256");
    SetDlgItemText(sms, sms::kCentreEdit, "12");
    QVDRV_Profile_t out = RandomProfile(34, 0);
    // Kind 7 records with the ST page: only the SMS page refuses.
    EXPECT_EQ(host_->SavePages(out), kind == 7 ? page_error::kSms : page_error::kRecording | page_error::kSms);
    SetDlgItemText(rec, rec::kAnEdit[0], "255");
    SetDlgItemText(sms, sms::kCentreEdit, "123");
    EXPECT_EQ(host_->SavePages(out), 0);
  }
}

// A refused control out of sight in its page's frame: the host shows the
// page and scrolls the frame until the control is in sight.
TEST_F(RecordingAndSmsInTheHost, TheFirstRefusalIsScrolledIntoSight) {
  host_->SetModel(ModelKind::kGsm5, 0);
  ShowWindow(main_.GetSafeHwnd(), SW_SHOW);
  QVDRV_Profile_t in = RandomProfile(35, 0);
  in.MinInterval = 300;  // from a file: wider than the controller's byte
  EXPECT_TRUE(host_->LoadPages(in));
  QVDRV_Profile_t out = in;
  EXPECT_EQ(host_->SavePages(out), page_error::kRecording);
  const HWND rec = PageWindow(CQV3Tab2_Registrator::kDialogId);
  const HWND frameWindow = host_->ShownWindowOf(CQV3Tab2_Registrator::kDialogId);
  const HWND edit = GetDlgItem(rec, rec::kMinIntervalEdit);
  ASSERT_TRUE(host_->ShowFirstRefusal());

  // A frame a third of the page's height, scrolled to either end: the edit
  // is out of sight at one end at least, and the refusal brings it back.
  auto* widget = dynamic_cast<detail::DialogWidget*>(detail::WidgetOf(frameWindow));
  ASSERT_NE(widget, nullptr);
  auto* frame = dynamic_cast<CScrollDlg*>(widget->owner());
  ASSERT_NE(frame, nullptr);
  const RECT at = GetChildRect(frameWindow);
  MoveWindow(frameWindow, at.left, at.top, at.Width(), frame->PageSize().Height() / 3);
  frame->LayoutScrollBars();
  const HWND bar = GetDlgItem(frameWindow, kScrollBarVertical);
  ASSERT_TRUE(HasVisibleStyle(bar));
  int hidden = 0;
  for (int end : {SB_TOP, SB_BOTTOM}) {
    SCOPED_TRACE(end);
    SendMessage(frameWindow, WM_VSCROLL, MAKEWPARAM(end, 0), HwndToLParam(bar));
    if (InSight(frameWindow, true, edit)) continue;
    ++hidden;
    ASSERT_TRUE(host_->ShowFirstRefusal());
    EXPECT_TRUE(InSight(frameWindow, true, edit));
  }
  EXPECT_GE(hidden, 1);
}

// Offsets in part 2 of the fields typed below: type 0 from its own layout,
// type 5 from firmware 104 behind Pin1 and the SMS block.
struct Part2 {
  size_t phone2, smsCfg, minInterval, speedDelta;
};
constexpr Part2 kType0 = {8, 36, 50, 53};
constexpr Part2 kType5 = {12, 40, 58, 61};

// "79161234567" right-aligned behind filler nibbles.
const std::vector<uint8_t> kChannelNumberBcd = {0xFF, 0xFF, 0xF7, 0x91, 0x61, 0x23, 0x45, 0x67};

class RecordingAndSmsOnAController : public MainDialogFixture, public ::testing::WithParamInterface<int> {
 protected:
  int Type() const { return GetParam(); }
  const Part2& Layout() const { return Type() == 0 ? kType0 : kType5; }
  CQuorvelRSetupDlg& StartWithController() {
    Controller(DefaultKeyController(static_cast<uint8_t>(Type()), Type() == 0 ? 100 : 104, 1234));
    return StartOnModel(Type());
  }
  HWND Recording(CQuorvelRSetupDlg& dlg) {
    return PageWindow(dlg, Type() == 0 ? CTab2_Registrator::kDialogId : CQV3Tab2_Registrator::kDialogId);
  }
  HWND Sms(CQuorvelRSetupDlg& dlg) {
    return PageWindow(dlg, Type() == 0 ? CTab4_GSMSMS::kDialogId : CQV3Tab4_GSMSMS::kDialogId);
  }
  std::vector<uint8_t> WirePart2() {
    std::vector<uint8_t> bytes;
    port_->With([&](emu::ControllerEmulator& e) { bytes = e.LastProfilTaken(2); });
    return bytes;
  }
};

TEST_P(RecordingAndSmsOnAController, TypedValuesReachTheWireAndComeBack) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND rec = Recording(dlg);
  const HWND sms = Sms(dlg);

  if (!Checked(rec, rec::kSpeedBox)) ClickButton(rec, rec::kSpeedBox);
  SetDlgItemText(rec, rec::kSpeedEdit, "100");
  if (!Checked(rec, rec::kMinIntervalBox)) ClickButton(rec, rec::kMinIntervalBox);
  SetDlgItemText(sms, sms::kNumberEdit[0], "79161234567");
  ClickButton(sms, sms::kIncomingRadio[2]);
  ClickButton(sms, sms::kReplyRadio[2]);
  if (!Checked(sms, sms::kReplyToNumber1Box)) ClickButton(sms, sms::kReplyToNumber1Box);
  if (Checked(sms, sms::kReplyToSenderBox)) ClickButton(sms, sms::kReplyToSenderBox);
  EXPECT_EQ(dlg.ModifiedFlag(), 1);

  // 300 seconds do not fit the one byte the controller takes: nothing is written.
  SetDlgItemText(rec, rec::kMinIntervalEdit, "300");
  dlg.OnBnClickedWriteProfile();
  EXPECT_TRUE(SawBox("Профиль заполнен неверно! Ошибка: 2"));
  EXPECT_TRUE(WirePart2().empty());

  SetDlgItemText(rec, rec::kMinIntervalEdit, "200");
  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox("Профиль был успешно записан в контроллер."));
  const std::vector<uint8_t> wire = WirePart2();
  ASSERT_GT(wire.size(), Layout().speedDelta);
  EXPECT_EQ(wire[Layout().speedDelta], 53);  // 100 / 1.853 or 1.852, truncated
  EXPECT_EQ(wire[Layout().minInterval], 200);
  EXPECT_EQ(std::vector<uint8_t>(wire.begin() + Layout().phone2, wire.begin() + Layout().phone2 + 8),
            kChannelNumberBcd);
  // SmsCfg big-endian: its low byte holds incoming mode 0 (all) and reply mode 1.
  EXPECT_EQ(wire[Layout().smsCfg + 3] & 0x1F, 1 << 2);
  port_->With([](emu::ControllerEmulator& e) {
    const QVDRV_Profile_t held = e.DecodedProfile();
    EXPECT_EQ(held.SpeedDelta, 53);
    EXPECT_EQ(held.MinInterval, 200);
    EXPECT_EQ(held.ZeroSpeed, 2);
  });

  // Other values on the pages, then the controller's own back.
  SetDlgItemText(rec, rec::kSpeedEdit, "7");
  SetDlgItemText(rec, rec::kMinIntervalEdit, "9");
  SetDlgItemText(sms, sms::kNumberEdit[0], "");
  ClickButton(sms, sms::kReplyRadio[0]);
  dlg.OnBnClickedReadProfile();
  EXPECT_EQ(GetDlgItemText(rec, rec::kSpeedEdit), "98");
  EXPECT_EQ(GetDlgItemText(rec, rec::kMinIntervalEdit), "200");
  EXPECT_TRUE(Checked(rec, rec::kMinIntervalBox));
  EXPECT_EQ(GetDlgItemText(sms, sms::kNumberEdit[0]), "79161234567");
  EXPECT_TRUE(Checked(sms, sms::kReplyRadio[2]));
  EXPECT_TRUE(Checked(sms, sms::kReplyToNumber1Box));
  EXPECT_FALSE(Checked(sms, sms::kReplyToSenderBox));
  EXPECT_EQ(GetDlgItemText(sms, sms::kChannelGroup[0]), "SMS сообщения для номера +79161234567");
  EXPECT_EQ(dlg.ModifiedFlag(), 0);

  // An unchanged write sends the same part 2 again.
  dlg.OnBnClickedWriteProfile();
  EXPECT_EQ(WirePart2(), wire);
}

// A minimum interval wider than the byte the controller takes, from a
// profile file, is refused at the write with the recording page's error:
// nothing is written, the page is shown and its edit focused, scrolled into
// the visible area.
TEST_P(RecordingAndSmsOnAController, AWiderMinimumIntervalFromAFileIsRefusedAndShown) {
  QVDRV_Profile_t stored = DistinctProfile(1, "10.0.0.1");
  stored.MinInterval = 300;
  ASSERT_TRUE(WriteProfileFile(folder_ / "Широкий.qvp", stored));
  CQuorvelRSetupDlg& dlg = StartWithController();
  int item = 0;
  while (item < ComboGetCount(Hwnd(), resources::kProfileCombo) && ComboItem(item) != "Широкий") ++item;
  ChooseProfile(item);
  const HWND rec = Recording(dlg);
  const HWND edit = GetDlgItem(rec, rec::kMinIntervalEdit);
  ASSERT_EQ(GetDlgItemText(rec, rec::kMinIntervalEdit), "300");
  const HWND shown = dlg.TabHost().ShownWindowOf(Type() == 0 ? CTab2_Registrator::kDialogId
                                                             : CQV3Tab2_Registrator::kDialogId);
  const auto inView = [&] { return InSight(shown, shown != rec, edit); };
  dlg.OnBnClickedWriteProfile();
  EXPECT_TRUE(SawBox("Профиль заполнен неверно! Ошибка: 2"));
  EXPECT_TRUE(WirePart2().empty());
  EXPECT_TRUE(IsWindowVisible(rec));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_TRUE(inView());
}

INSTANTIATE_TEST_SUITE_P(OfTypes0And5, RecordingAndSmsOnAController, ::testing::Values(0, 5));

}  // namespace
}  // namespace qv::test
