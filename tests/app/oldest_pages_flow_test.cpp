// The oldest model's GPRS, inputs and voice pages in the main dialog against
// an emulated type 0 controller: the LLS chain of a load through the main
// dialog, edits written, read back and shown again, and the melody and call
// tests on the wire.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cstring>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "app/tab_host.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_phone.h"
#include "engine/profile_rpt_fields.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/oldest_gprs_page.h"
#include "pages/oldest_inputs_page.h"
#include "pages/oldest_registrator_page.h"
#include "pages/oldest_sms_page.h"
#include "pages/oldest_voice_page.h"
#include "platform/icons.h"
#include "platform/recording_window.h"
#include "platform/value_controls.h"
#include "platform/window_registry.h"
#include "resources/oldest_gprs_page_dialog.h"
#include "resources/oldest_inputs_page_dialog.h"
#include "resources/oldest_voice_page_dialog.h"
#include "resources/recording_pages.h"
#include "resources/sms_pages.h"

namespace qv::test {
namespace {

using namespace platform;
namespace gprs = resources::oldest_gprs_page;
namespace inputs = resources::oldest_inputs_page;
namespace voice = resources::oldest_voice_page;

// The icon an icon static shows, of those given; 0 for another or none.
int IconOf(HWND page, int id, std::initializer_list<int> icons) {
  // Qt allows pixmaps only on the GUI thread, so the whole comparison runs there. The icons are
  // told apart by their 32x32 images, not by an id, so if two ids in the list had the same picture
  // the first one listed would be returned. A control that is no QLabel, or one without a pixmap,
  // leaves shown null and gives 0.
  return RunOnGuiThread([&] {
    auto* label = dynamic_cast<QLabel*>(detail::WidgetOf(GetDlgItem(page, id)));
    const QImage shown = label ? label->pixmap().toImage() : QImage();
    for (int icon : icons)
      if (!shown.isNull() && shown == LoadIcon(icon).pixmap(32, 32).toImage()) return icon;
    return 0;
  });
}

bool ControlEnabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)); }

// Unpacks the report bits into named fields. The result is a copy: a change to it reaches the
// profile only through RptFieldsToProfile.
QVDRV_RptFields_t RptOf(const QVDRV_Profile_t& p) {
  QVDRV_RptFields_t rpt{};
  ProfileToRptFields(rpt, p);
  return rpt;
}

// LLS 2 connected; the first two analog states left out of the report.
void WithSecondSensor(QVDRV_Profile_t& p) {
  // Flags and report fields are each unpacked, changed in part and packed again, so that the
  // fields not named here go back as they were read.
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, p);
  flags.Lls1 = 0;
  flags.Lls2 = 1;
  flags.Lls3 = 0;
  FlagsToProfile(flags, p);
  QVDRV_RptFields_t rpt = RptOf(p);
  rpt.NoState1 = 1;
  rpt.NoState2 = 1;
  rpt.NoAn3State = 0;
  RptFieldsToProfile(rpt, p);
}

class OldestPagesOnAController : public MainDialogFixture {
 protected:
  // The sensor settings are put into the emulated controller before the dialog starts, so whatever
  // the dialog reads from it already has LLS 2 in it.
  CQuorvelRSetupDlg& StartWithController() {
    Controller(DefaultKeyController(0, 100, 1234));
    port_->With([](emu::ControllerEmulator& e) { e.ChangeProfile(WithSecondSensor); });
    return StartOnModel(0);
  }
};

// Follows one load from the inputs page's messages through the main dialog to the GPRS, recording
// and SMS pages, then saves without an edit, and at last switches the sensors by hand to see the
// same pages follow live.
TEST_F(OldestPagesOnAController, TheLlsChainOfALoadThroughTheMainDialog) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND gprsPage = PageWindow(dlg, CTab3_GSMGPRS::kDialogId);
  const HWND inputsPage = PageWindow(dlg, CTab6_InConfig::kDialogId);
  const HWND recPage = PageWindow(dlg, CTab2_Registrator::kDialogId);
  const HWND smsPage = PageWindow(dlg, CTab4_GSMSMS::kDialogId);

  // The inputs page's messages pass a recorder on their way to the main dialog.
  RecordingWindow recorder;
  // Each recorded message is sent on to the main dialog and its result handed back, so the other
  // pages still react as if no recorder stood between. NotifyWnd has to be redirected before
  // LoadPages, or the messages of the load would go unrecorded.
  const HWND main = Hwnd();
  for (UINT msg : {WM_QV_INPUT_MODE, WM_QV_PROFILE_CHANGED})
    recorder.SetHandler(msg, [main, msg](WPARAM w, LPARAM l) { return SendMessage(main, msg, w, l); });
  CQvPage* inputsObject = &Page(dlg, CTab6_InConfig::kDialogId);
  inputsObject->NotifyWnd = recorder.GetSafeHwnd();

  QVDRV_Profile_t profile{};
  port_->With([&](emu::ControllerEmulator& e) { profile = e.DecodedProfile(); });
  ASSERT_TRUE(dlg.TabHost().LoadPages(profile));
  EXPECT_EQ(recorder.Records(WM_QV_INPUT_MODE).size(), 9u);
  for (const auto& r : recorder.Records(WM_QV_INPUT_MODE)) EXPECT_EQ(static_cast<int>(r.wParam), -1);
  EXPECT_EQ(recorder.Records(WM_QV_PROFILE_CHANGED).size(), 9u);

  // The stored bits are the reverse of the boxes: NoState1 = 1 gives an unchecked box and
  // NoAn3State = 0 a checked one. The second box shows neither, since its input now belongs to LLS
  // 2: it is indeterminate and takes the sensor's name as its label.
  EXPECT_EQ(IsDlgButtonChecked(gprsPage, 1060), BST_UNCHECKED);
  EXPECT_EQ(GetDlgItemText(gprsPage, 1060), "Состояние AN1");
  EXPECT_EQ(IsDlgButtonChecked(gprsPage, 1061), BST_INDETERMINATE);
  EXPECT_EQ(GetDlgItemText(gprsPage, 1061), "LLS №2");
  EXPECT_EQ(IsDlgButtonChecked(gprsPage, 1062), BST_CHECKED);
  namespace rec = resources::recording_page;
  namespace sms = resources::sms_page;
  // Index 4 is IN5. While a sensor is connected, both of its edges are ticked on the recording
  // page and on the SMS page, and the rising box is locked against the user.
  for (auto [page, rising, falling] : {std::tuple{recPage, rec::kRisingBox[4], rec::kFallingBox[4]},
                                       std::tuple{smsPage, sms::kRisingBox[0][4], sms::kFallingBox[0][4]}}) {
    EXPECT_EQ(IsDlgButtonChecked(page, rising), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, falling), BST_CHECKED);
    EXPECT_FALSE(ControlEnabled(page, rising));
  }

  // NoState1 = 1 survives the load; so does the stored bit of the state a
  // sensor holds indeterminate, and the IN5 bits the sensor ticks.
  QVDRV_Profile_t saved = profile;
  // The save goes into a copy of the loaded profile, so a difference in the fields compared below
  // can only come from a page that wrote something else over them.
  EXPECT_EQ(dlg.TabHost().SavePages(saved), 0);
  EXPECT_EQ(RptOf(saved).NoState1, 1);
  EXPECT_EQ(RptOf(saved).NoState2, RptOf(profile).NoState2);
  EXPECT_EQ(saved.SmsMask1, profile.SmsMask1);
  EXPECT_EQ(saved.InputWords[0], profile.InputWords[0]);

  // The user connects LLS 1 and disconnects LLS 2.
  inputsObject->NotifyWnd = main;
  // NotifyWnd points at the main dialog again, so these clicks take the ordinary route without the
  // recorder.
  ClickButton(inputsPage, inputs::kLlsCheck[0]);
  EXPECT_EQ(IsDlgButtonChecked(gprsPage, 1060), BST_INDETERMINATE);
  EXPECT_EQ(GetDlgItemText(gprsPage, 1060), "LLS №1");
  // The box comes back checked although the profile was loaded with NoState2 = 1: disconnecting a
  // sensor does not bring the loaded bit back to the screen.
  ClickButton(inputsPage, inputs::kLlsCheck[1]);
  EXPECT_EQ(IsDlgButtonChecked(gprsPage, 1061), BST_CHECKED);
  EXPECT_EQ(GetDlgItemText(gprsPage, 1061), "Состояние AN2");
  // A second click on the same check box disconnects LLS 1 again. No sensor is left now, and only
  // then is IN5's box expected to be free.
  ClickButton(inputsPage, inputs::kLlsCheck[0]);
  EXPECT_TRUE(ControlEnabled(recPage, rec::kRisingBox[4]));
}

// Takes the edits round the full circle: set on three pages, written, checked in the emulator's
// own decoded profile, replaced on the pages by other values, and read back from the controller.
TEST_F(OldestPagesOnAController, EditsAreWrittenReadBackAndShownAgain) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND gprsPage = PageWindow(dlg, CTab3_GSMGPRS::kDialogId);
  const HWND inputsPage = PageWindow(dlg, CTab6_InConfig::kDialogId);
  const HWND voicePage = PageWindow(dlg, CTab5_Sound::kDialogId);

  SetDlgItemText(gprsPage, gprs::kSessionEdit, "30");
  SetDlgItemText(gprsPage, gprs::kApnEdit, "apn.example");
  Choose(inputsPage, inputs::kInputCombo[2], 1);
  // IN3 as a pulse input: the recording page shows its pulse icons.
  const HWND recPage = PageWindow(dlg, CTab2_Registrator::kDialogId);
  EXPECT_NE(IconOf(recPage, resources::recording_page::kRisingIcon[2], {168, 169}), 0);
  Choose(inputsPage, inputs::kInputCombo[2], 0);
  EXPECT_EQ(IconOf(recPage, resources::recording_page::kRisingIcon[2], {168, 169}), 0);
  // The input is left in pulse mode for the write, which is expected to store In3Mode = 1.
  Choose(inputsPage, inputs::kInputCombo[2], 1);
  Choose(inputsPage, inputs::kAveragingCombo[2], 3);
  SliderSetPos(voicePage, voice::kSpeakerSlider, 6);
  // A click turns the box over, so it is made only when the box is not already checked.
  if (IsDlgButtonChecked(voicePage, voice::kHangUpCallCheck) != BST_CHECKED)
    ClickButton(voicePage, voice::kHangUpCallCheck);
  SetDlgItemText(voicePage, voice::kNumberEdit, "+79001112233");
  EXPECT_EQ(dlg.ModifiedFlag(), 1);

  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox("Профиль был успешно записан в контроллер."));
  port_->With([](emu::ControllerEmulator& e) {
    const QVDRV_Profile_t p = e.DecodedProfile();
    // The profile counts sessions in halves of the edit's unit: 30 typed is stored as 60, and the
    // read below shows 30 again.
    EXPECT_EQ(p.GprsSession, 60);
    EXPECT_STREQ(p.Apn1, "apn.example");
    QVDRV_Flags_t flags{};
    ProfileToFlags(flags, p);
    EXPECT_EQ(flags.In3Mode, 1);
    EXPECT_EQ(flags.Lls2, 1);
    EXPECT_EQ(flags.VoiceCallOnIn3, 1);
    QVDRV_InputCfg_t cfg{};
    ProfileToInputCfg(cfg, p);
    // The combo's index is not the stored value: item 3 is stored as 0, and 0 has to select item 3
    // again after the read.
    EXPECT_EQ(cfg.An3Average, 0);
    EXPECT_EQ(p.SpeakerLevel, 6);
    // The number is stored in two parts: the digits packed as BCD, and the leading plus as
    // VoicePhoneIntl = 1. Both are needed to show "+79001112233" again.
    char digits[kPhoneTextRoom] = {};
    BcdToPhone(digits, p.VoicePhone);
    EXPECT_STREQ(digits, "79001112233");
    EXPECT_EQ(p.VoicePhoneIntl, 1);
  });

  // Other values on the pages, then the controller's own back.
  SetDlgItemText(gprsPage, gprs::kSessionEdit, "5");
  // Without these other values the checks after the read would pass even if the read never touched
  // the pages.
  Choose(inputsPage, inputs::kInputCombo[2], 0);
  SliderSetPos(voicePage, voice::kSpeakerSlider, 1);
  SetDlgItemText(voicePage, voice::kNumberEdit, "---");
  dlg.OnBnClickedReadProfile();
  EXPECT_EQ(GetDlgItemText(gprsPage, gprs::kSessionEdit), "30");
  EXPECT_EQ(GetDlgItemText(gprsPage, gprs::kApnEdit), "apn.example");
  EXPECT_EQ(ComboGetCurSel(inputsPage, inputs::kInputCombo[2]), 1);
  EXPECT_EQ(ComboGetCurSel(inputsPage, inputs::kAveragingCombo[2]), 3);
  EXPECT_EQ(ComboGetCurSel(inputsPage, inputs::kAveragingCombo[1]), 4);  // LLS 2
  EXPECT_EQ(SliderGetPos(voicePage, voice::kSpeakerSlider), 6);
  EXPECT_EQ(GetDlgItemText(voicePage, voice::kNumberEdit), "+79001112233");
  EXPECT_EQ(IsDlgButtonChecked(voicePage, voice::kHangUpCallCheck), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(gprsPage, 1061), BST_INDETERMINATE);
  // The edits made just before the read had no chance to be written; the read replaces them, so
  // nothing counts as modified any more.
  EXPECT_EQ(dlg.ModifiedFlag(), 0);
}

// Every page of the host loads the controller's profile and saves it back;
// without sensors only the named normalisations of these pages remain.
TEST_F(OldestPagesOnAController, AnUnchangedSaveOfAllPagesKeepsTheControllersProfile) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  QVDRV_Profile_t profile{};
  port_->With([&](emu::ControllerEmulator& e) { profile = e.DecodedProfile(); });
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  // A connected sensor governs boxes on several pages, so it is taken out here to leave plain
  // values to compare.
  flags.Lls2 = 0;
  FlagsToProfile(flags, profile);
  QVDRV_RptFields_t rpt = RptOf(profile);
  rpt.RptSet7 = 1;
  RptFieldsToProfile(rpt, profile);
  // An odd value has no whole number in the session edit, where 60 shows as 30. The expected copy
  // keeps 41, so an unchanged save must not round it to 40 or 42.
  profile.GprsSession = 41;
  profile.Melody = 13;
  ASSERT_TRUE(dlg.TabHost().LoadPages(profile));
  QVDRV_Profile_t saved = profile;
  EXPECT_EQ(dlg.TabHost().SavePages(saved), 0);

  QVDRV_Profile_t expected = profile;
  // The two differences allowed: AudioAux takes the speaker level, and the international mark is
  // cleared when no valid phone number goes with it.
  expected.AudioAux = expected.SpeakerLevel;
  if (!IsValidBcdPhone(expected.VoicePhone)) expected.VoicePhoneIntl = 0;
  const auto* a = reinterpret_cast<const uint8_t*>(&expected);
  const auto* b = reinterpret_cast<const uint8_t*>(&saved);
  // Comparing byte by byte names the offset of each difference, which leads to the field that a
  // page changed.
  for (size_t i = 0; i < sizeof saved; ++i) EXPECT_EQ(a[i], b[i]) << "byte " << i;
  EXPECT_EQ(RptOf(saved).NoState1, 1);
}

// The pages must keep a host name they were given, and the refusal is left to the write of the
// main dialog.
TEST_F(OldestPagesOnAController, AHostNameKeptByThePageIsRefusedByTheWrite) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  QVDRV_Profile_t profile{};
  port_->With([&](emu::ControllerEmulator& e) { profile = e.DecodedProfile(); });
  // Clears the whole field first, so that no rest of a longer address stays behind the terminator
  // of the new text.
  std::memset(profile.ServerText, 0, sizeof profile.ServerText);
  std::strcpy(profile.ServerText, "track.example.org");
  profile.MainProtocol = 1;
  ASSERT_TRUE(dlg.TabHost().LoadPages(profile));
  QVDRV_Profile_t saved = profile;
  EXPECT_EQ(dlg.TabHost().SavePages(saved), 0);
  EXPECT_STREQ(saved.ServerText, "track.example.org");  // not 0.0.0.0
  MarkModified();
  dlg.OnBnClickedWriteProfile();
  EXPECT_TRUE(SawBox("Адрес сервера для этого контроллера должен быть задан IP-адресом. Профиль не записан."));
  // The box alone would not show that nothing was sent; the emulator's empty record does.
  port_->With([](emu::ControllerEmulator& e) { EXPECT_TRUE(e.LastProfilTaken(1).empty()); });
}

// Presses both test buttons and compares the arguments the emulator received. The checks follow
// SendMessage without waiting, so they rely on the exchange being over when the button's handler
// returns.
TEST_F(OldestPagesOnAController, TheMelodyAndCallTestsReachTheController) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND voicePage = PageWindow(dlg, CTab5_Sound::kDialogId);
  SliderSetPos(voicePage, voice::kSpeakerSlider, 5);
  if (IsDlgButtonChecked(voicePage, voice::kMelodyCheck) != BST_CHECKED) ClickButton(voicePage, voice::kMelodyCheck);
  Choose(voicePage, voice::kMelodyCombo, 2);
  SendMessage(voicePage, WM_COMMAND, MAKEWPARAM(voice::kMelodyTestButton, BN_CLICKED), 0);
  // Melodies are counted from 1 on the wire, so combo index 2 goes out as 3; the second byte is
  // the slider's position, 5.
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.LastMelodyArgs(), (emu::Bytes{3, 5})); });

  SetDlgItemText(voicePage, voice::kNumberEdit, "+79161234567");
  SendMessage(voicePage, WM_COMMAND, MAKEWPARAM(voice::kCallButton, BN_CLICKED), 0);
  port_->With([](emu::ControllerEmulator& e) {
    const emu::Bytes& call = e.LastCallArgs();
    // The size is asserted first because the lines below index the bytes. A failure here leaves
    // only the lambda, not the test.
    ASSERT_EQ(call.size(), 9u);
    EXPECT_NE(call[0], 0);  // international
    // Eight bytes hold 16 BCD digits. The 11 digits of 79161234567 stand at the right end, and the
    // five places before them are filled with F, which makes the third byte F7.
    EXPECT_EQ(emu::Bytes(call.begin() + 1, call.end()), (emu::Bytes{0xFF, 0xFF, 0xF7, 0x91, 0x61, 0x23, 0x45, 0x67}));
  });
  (void)dlg;
}

}  // namespace
}  // namespace qv::test
