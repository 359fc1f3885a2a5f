// The peripheral pages and the SD-card dialog of the GSM diagnostics dialog,
// fed by its display with a controller state (no manager, no worker): what
// each field shows and in which colour, the no-connection state, the camera
// and SD-card requests, the hidden fields, and the SD-card pop-up's life.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "diagnostics/diagnostics_page.h"
#include "diagnostics/sd_card_dialog.h"
#include "diagnostics/status_colours.h"
#include "engine/profile_defaults.h"
#include "engine/win1251_text.h"
#include "offline_dialog_fixture.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;

// The values index the dialog's pages through dialog_->Page(tab), so the order must match the
// order of the tabs: kCan is page 0 and kLbs is page 6.
enum Tab { kCan, kRfid, kTemperature, kIButton, kCamera, kRs485, kLbs };

// N is deduced from the array, so the copy is bounded by the field itself. strncpy pads a shorter
// text with zeros, but the last byte is not written: a text of N - 1 bytes or more ends properly
// only if that byte is already zero.
template <size_t N>
void CopyText(char (&field)[N], const std::string& utf8Free) {
  std::strncpy(field, utf8Free.c_str(), N - 1);
}

// A test fills the state through Hw(), feeds it with Show() and only then reads the controls back;
// a change to Hw() reaches the dialog at the next Show(), not before.
class PeripheralPages : public OfflineDialogTest<CQV3TestDlg> {
 protected:
  void SetUp() override {
    OfflineDialogTest::SetUp();
    device_ = AnsweredDevice();
  }
  void Show() { dialog_->ShowDevice(*device_, 5); }
  ControlReader Page(int tab) const { return ControlReader(dialog_->Page(tab)->GetSafeHwnd()); }
  ControlReader Sd() const { return ControlReader(dialog_->SdCardDialog()->GetSafeHwnd()); }
  // The reference points into the current device_, so it must not be kept across a replacement of
  // device_, as the table test does for each case.
  QVDRV_HwInfo_t& Hw() { return device_->HwInfo; }

  std::unique_ptr<QVDRV_Device_t> device_;
  // An answer has to be pushed before the click that raises the question, because the box is
  // answered while the click is still being handled.
  ScopedMessageBoxAnswers boxes_;
};

// One row of the table: set changes a fresh state, then control id on page tab must show text. The
// colour stays empty where the row makes no demand on it.
struct PageCase {
  const char* name;
  std::function<void(QVDRV_HwInfo_t&)> set;
  int tab;
  int id;
  const char* text;
  std::optional<COLORREF> colour;
};

TEST_F(PeripheralPages, EachFieldShowsItsTextInItsColour) {
  // CAN values are whole numbers with an implied decimal point: 12345 shows as 123.45, 1234567 as
  // 1234.567 and 987 as 98.7. ExtValues are unsigned, while ExtByte is signed, so 0xF6 is 246 -
  // 256 = -10. ExtPresent works in reverse: 0 gives black and 1 gives grey. Id 1222 occurs on both
  // the temperature and the iButton page, so an id identifies a field only together with its tab.
  const PageCase cases[] = {
      {"CAN valid", [](QVDRV_HwInfo_t& h) { h.ExtValues[0] = 12345; }, kCan, 1095, "123.45", kBlack},
      {"CAN stale still shown", [](QVDRV_HwInfo_t& h) { h.ExtPresent = 1, h.ExtValues[0] = 12345; }, kCan, 1095,
       "123.45", kPageGrey},
      {"CAN unsigned", [](QVDRV_HwInfo_t& h) { h.ExtValues[0] = 0xFFFFFFFF; }, kCan, 1095, "42949672.95", kBlack},
      {"CAN mileage", [](QVDRV_HwInfo_t& h) { h.ExtValues[1] = 1234567; }, kCan, 1104, "1234.567", kBlack},
      {"CAN fuel used", [](QVDRV_HwInfo_t& h) { h.ExtValues[2] = 987; }, kCan, 1096, "98.7", kBlack},
      {"CAN axle 3", [](QVDRV_HwInfo_t& h) { h.ExtValues[5] = 55; }, kCan, 1107, "5.5", kBlack},
      {"CAN fuel level", [](QVDRV_HwInfo_t& h) { h.ExtWord = 655; }, kCan, 1102, "65.5", kBlack},
      {"CAN temperature", [](QVDRV_HwInfo_t& h) { h.ExtByte = 0xF6; }, kCan, 1103, "-10", kBlack},
      {"RFID", [](QVDRV_HwInfo_t& h) { CopyText(h.RfidText, "Card"); }, kRfid, 1036, "Card", {}},
      {"no sensor at -100", [](QVDRV_HwInfo_t& h) { h.Temperatures[0] = -100.0f; }, kTemperature, 1214, "-", {}},
      {"sensor at -99.9", [](QVDRV_HwInfo_t& h) { h.Temperatures[4] = -99.9f; }, kTemperature, 1222, "-99.9", {}},
      {"sensor 8", [](QVDRV_HwInfo_t& h) { h.Temperatures[7] = 25.5f; }, kTemperature, 1228, "25.5", {}},
      {"key state 0", [](QVDRV_HwInfo_t& h) { h.Counters[0] = 0xAB; }, kIButton, 1222, "---", kPageGrey},
      {"key state 1", [](QVDRV_HwInfo_t& h) { h.Counters[1] = 0xAB, h.CounterModes[1] = 1; }, kIButton, 1037,
       "000000AB", kPageGrey},
      {"key state 2", [](QVDRV_HwInfo_t& h) { h.Counters[2] = 0xDEADBEEF, h.CounterModes[2] = 2; }, kIButton, 1038,
       "DEADBEEF", kBlack},
      {"key state 3", [](QVDRV_HwInfo_t& h) { h.Counters[3] = 7, h.CounterModes[3] = 3; }, kIButton, 1039, "00000007",
       kGreen},
      {"pictures",
       [](QVDRV_HwInfo_t& h) { h.CameraCounters[1] = 12, h.CameraCounters[5] = 3; },
       kCamera,
       1253,
       "12 (3)",
       {}},
      {"last picture", [](QVDRV_HwInfo_t& h) { CopyText(h.PhotoTexts[3], "x.jpg"); }, kCamera, 1259, "x.jpg", {}},
      {"camera 2", [](QVDRV_HwInfo_t& h) { CopyText(h.Camera2Text, "cam2"); }, kCamera, 1262, "cam2", {}},
      {"meter found", [](QVDRV_HwInfo_t& h) { h.ExtStateBits[0] = 5; }, kRs485, 1278, "подключен", kGreen},
      {"meter missing", [](QVDRV_HwInfo_t&) {}, kRs485, 1278, "не обнаружен", kPageGrey},
      {"panel 2 found", [](QVDRV_HwInfo_t& h) { h.ExtStateBits[2] = 1; }, kRs485, 1280, "подключена", kGreen},
      {"panel 1 missing", [](QVDRV_HwInfo_t&) {}, kRs485, 1279, "не обнаружена", kPageGrey},
      {"MCC", [](QVDRV_HwInfo_t& h) { h.GsmValue1 = 250; }, kLbs, 1346, "250", {}},
      {"MNC", [](QVDRV_HwInfo_t& h) { h.GsmValue2 = 99; }, kLbs, 1347, "99", {}},
      {"LAC", [](QVDRV_HwInfo_t& h) { h.GsmValue3 = 65535; }, kLbs, 1348, "65535", {}},
      {"CID", [](QVDRV_HwInfo_t& h) { h.GsmValue4 = 4321; }, kLbs, 1349, "4321", {}},
  };
  // Each case gets a new state but the dialog is shared. Without the new state, ExtPresent = 1
  // from the stale case would leave the next one grey; with the shared dialog, that next case also
  // proves that the colour returns to black.
  for (const PageCase& c : cases) {
    device_ = AnsweredDevice();
    c.set(Hw());
    Show();
    SCOPED_TRACE(c.name);
    ExpectShows(Page(c.tab), c.id, c.text, c.colour);
  }
}

TEST_F(PeripheralPages, PagesAreUpdatedWhileHiddenAndEmptiedWithoutConnection) {
  Hw().GsmValue1 = 250;
  Hw().ExtStateBits[0] = 1;
  Show();
  // Either half being false is enough: the field may carry its own visible style while the page
  // around it is hidden.
  EXPECT_FALSE(Page(kLbs).Shown(1346) && HasVisibleStyle(dialog_->Page(kLbs)->GetSafeHwnd()));
  EXPECT_EQ(Page(kLbs).Text(1346), "250");
  dialog_->ShowNoConnection();
  // The ids are grouped by page because 1222 has to be checked twice, once as a temperature and
  // once as a key.
  const struct {
    int tab;
    std::vector<int> ids;
  } emptied[] = {
      {kCan, {1095, 1096, 1102, 1103, 1104, 1105, 1106, 1107}},
      {kRfid, {1036}},
      {kTemperature, {1214, 1215, 1216, 1217, 1222, 1224, 1226, 1228}},
      {kIButton, {1222, 1037, 1038, 1039}},
      {kCamera, {1252, 1253, 1254, 1255, 1256, 1257, 1258, 1259, 1261, 1262}},
      {kRs485, {1278, 1279, 1280}},
      {kLbs, {1346, 1347, 1348, 1349}},
  };
  for (const auto& page : emptied) {
    for (int id : page.ids) EXPECT_EQ(Page(page.tab).Text(id), "") << page.tab << " " << id;
  }
  // ExtStateBits[0] = 1 had made this field green, so losing the connection must reset the colour
  // as well as the text.
  EXPECT_EQ(Page(kRs485).Colour(1278), kPageGrey);
}

TEST_F(PeripheralPages, TheCameraResetAsksAndSendsTheChosenFoldersBits) {
  const HWND camera = dialog_->Page(kCamera)->GetSafeHwnd();
  // SendMessage returns after the handler has finished, so the expectations can follow a click
  // without waiting.
  const auto click = [&] { SendMessage(camera, WM_COMMAND, MAKEWPARAM(1260, BN_CLICKED), 0); };
  Show();
  EXPECT_TRUE(Page(kCamera).Enabled(1260));
  boxes_.Push(IDYES);
  click();  // no folder chosen: still asked, and sent with no bits
  ASSERT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_EQ(boxes_.Texts()[0], "Вы уврены, что хотите сбросить статистику для выбранных директорий?");
  EXPECT_EQ(boxes_.Requests()[0].type, MB_ICONQUESTION | MB_YESNO);
  // Zero here looks the same as no request at all; it shows only that no folder bit was set
  // without a ticked box.
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0u);
  for (int box : {1172, 1173, 1174, 1175}) CheckDlgButton(camera, box, BST_CHECKED);
  boxes_.Push(IDNO);
  click();
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0u);
  boxes_.Push(IDYES);
  click();
  // 0x3C00 is bits 10 to 13, one for each of the four ticked folders.
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0x3C00u);
  EXPECT_TRUE(Page(kCamera).Checked(1172));  // the boxes stay

  dialog_->ShowNoConnection();
  EXPECT_FALSE(Page(kCamera).Enabled(1260));
  for (int box : {1172, 1173, 1174, 1175}) EXPECT_FALSE(Page(kCamera).Checked(box));
  // A returning connection enables the button again but does not bring back the ticks that were
  // cleared.
  Show();
  EXPECT_TRUE(Page(kCamera).Enabled(1260));
  EXPECT_FALSE(Page(kCamera).Checked(1172));
}

TEST_F(PeripheralPages, FieldsFollowTheFirstVariantFlag) {
  Show();
  EXPECT_TRUE(Page(kCan).Shown(1209));
  Hw().Lite = 1;
  Show();
  for (int id : {1209, 1095, 1217, 1107}) EXPECT_FALSE(Page(kCan).Shown(id)) << id;
  EXPECT_FALSE(Page(kRfid).Shown(1036));
  EXPECT_FALSE(Page(kTemperature).Shown(1228));
  EXPECT_FALSE(Page(kTemperature).Shown(1227));
  EXPECT_FALSE(Page(kIButton).Shown(1039));
  EXPECT_TRUE(Page(kIButton).Shown(1220));  // the labels stay
  EXPECT_TRUE(Page(kRs485).Shown(1278));    // no such rule there
  // The flag is applied on every feed in both directions, so fields hidden by an earlier state
  // must reappear in the same window.
  Hw().Lite = 0;
  Show();
  EXPECT_TRUE(Page(kCan).Shown(1095));
  EXPECT_TRUE(Page(kIButton).Shown(1039));
}

// Standard dialog handling closes a dialog on IDOK or IDCANCEL. A page is a dialog of its own, so
// without its own handling a key press would remove it and leave its tab empty.
TEST_F(PeripheralPages, EnterAndEscapeInsideAPageDoNothing) {
  const HWND can = dialog_->Page(kCan)->GetSafeHwnd();
  ASSERT_TRUE(HasVisibleStyle(can));
  SendMessage(can, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  SendMessage(can, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(HasVisibleStyle(can));
  EXPECT_TRUE(IsWindow(dialog_->GetSafeHwnd()));
}

TEST_F(PeripheralPages, TheSdCardDialogShowsTheCardAndItsFolders) {
  // The percentages are cut, not rounded: 1905 of 3811 is 49.98 and shows as 49%. SdSizes count in
  // units 1024 times smaller than SdValue0, so the whole card is 3811 x 1024 = 3902464; 390247
  // just reaches 10%, where 390246 would show 9%, and 1024 gives 0%.
  Hw().SdResult = 0;
  CopyText(Hw().SdResultText, "OK");
  Hw().SdByte = 32;
  Hw().SdValue0 = 3811;
  Hw().SdValues[0] = 1905;
  Hw().SdValues[1] = 3;   // days of CurPic1
  Hw().SdValues[8] = 40;  // count of ReqPic2
  Hw().SdSizes[0] = 1024;
  Hw().SdSizes[3] = 390247;  // just a tenth of the card
  CopyText(Hw().PhotoTransferText, "---");
  CopyText(Hw().PhotoQueue[2], "q3");
  Show();
  const ControlReader sd = Sd();
  const struct {
    int id;
    const char* text;
  } expected[] = {{1234, "OK"},  {1043, "FAT32"}, {1044, "3811"},          {1235, "1905 (49%)"},
                  {1236, "3"},   {1243, "40"},    {1244, "1024 (0%)"},     {1247, "390247 (10%)"},
                  {1260, "---"}, {1258, "q3"},    {1248, "QV5\\CurPic1\\"}};
  for (const auto& e : expected) EXPECT_EQ(sd.Text(e.id), e.text) << e.id;

  // The card size is the divisor of both percentages, so zero needs its own path: the amounts are
  // still shown, with 0%.
  Hw().SdValue0 = 0;  // a card of size 0
  Show();
  EXPECT_EQ(sd.Text(1235), "1905 (0%)");
  EXPECT_EQ(sd.Text(1244), "1024 (0%)");

  CheckDlgButton(dialog_->SdCardDialog()->GetSafeHwnd(), 1172, BST_CHECKED);
  dialog_->ShowNoConnection();
  for (int id : {1234, 1043, 1044, 1235, 1236, 1240, 1244, 1247, 1256, 1259, 1260}) EXPECT_EQ(sd.Text(id), "") << id;
  EXPECT_FALSE(sd.Checked(1172));
  // The folder paths are fixed labels, not reported values, so they survive the emptying.
  EXPECT_EQ(sd.Text(1251), "QV5\\ReqPic2\\");
  EXPECT_EQ(Sd().Text(1248), "QV5\\CurPic1\\");
}

TEST_F(PeripheralPages, DeletingPicturesAsksOnlyWithAFolderChosen) {
  const HWND sd = dialog_->SdCardDialog()->GetSafeHwnd();
  const auto click = [&] { SendMessage(sd, WM_COMMAND, MAKEWPARAM(1263, BN_CLICKED), 0); };
  // No answer is queued, since no question may appear here; the camera page, by contrast, asks
  // even with no folder ticked.
  click();
  EXPECT_TRUE(boxes_.Texts().empty());
  CheckDlgButton(sd, 1173, BST_CHECKED);
  CheckDlgButton(sd, 1175, BST_CHECKED);
  boxes_.Push(IDNO);
  click();
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0u);
  boxes_.Push(IDYES);
  click();
  // Bits 15 and 17, for boxes 1173 and 1175. The camera page uses the same box ids for bits 10 to
  // 13, so the two sets of boxes must not be mixed up.
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0x28000u);
  ASSERT_EQ(boxes_.Texts().size(), 2u);
  EXPECT_EQ(boxes_.Texts()[1], "Вы уверены, что хотите очистить выбранные директории?");
  EXPECT_TRUE(Sd().Checked(1173));
}

// The handle is taken once and used through three rounds of showing and hiding, which works only
// because closing hides the window and does not destroy it.
TEST_F(PeripheralPages, TheSdCardPopUpHidesOnCloseAndComesBackWithTheLatestValues) {
  const HWND sd = dialog_->SdCardDialog()->GetSafeHwnd();
  const HWND self = dialog_->GetSafeHwnd();
  EXPECT_FALSE(HasVisibleStyle(sd));
  SendMessage(self, WM_COMMAND, MAKEWPARAM(kSdDetailsButton, BN_CLICKED), 0);
  EXPECT_TRUE(HasVisibleStyle(sd));
  // The close has to run on the GUI thread, which owns the widget.
  RunOnGuiThread([&] { detail::WidgetOf(sd)->close(); });  // the close box
  EXPECT_FALSE(HasVisibleStyle(sd));
  Hw().SdValue0 = 100;
  Show();  // updated while hidden
  SendMessage(self, WM_COMMAND, MAKEWPARAM(kSdDetailsButton, BN_CLICKED), 0);
  EXPECT_TRUE(HasVisibleStyle(sd));
  EXPECT_EQ(Sd().Text(1044), "100");
  SendMessage(sd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // Escape
  EXPECT_FALSE(HasVisibleStyle(sd));
  SendMessage(self, WM_COMMAND, MAKEWPARAM(kSdDetailsButton, BN_CLICKED), 0);
  SendMessage(sd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Enter
  EXPECT_FALSE(HasVisibleStyle(sd));
  EXPECT_TRUE(IsWindow(sd));
}

}  // namespace
}  // namespace qv::test
