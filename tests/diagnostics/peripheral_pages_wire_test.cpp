// The peripheral pages and the SD-card dialog read off the wire: an emulated
// GSM 5 reports its CAN bus, sensors, keys, camera, RS485 devices, cell and
// SD card, and the pages show them through the field map.
#include "diagnostics/diagnostics_page.h"
#include "diagnostics/sd_card_dialog.h"
#include "diagnostics/status_colours.h"
#include "gsm_diagnostics_fixture.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;

class GsmPagesWire : public GsmDialogTest {};

TEST_F(GsmPagesWire, ThePagesShowWhatTheControllerReports) {
  Controller(DefaultKeyController(5, 211)).With([](emu::ControllerEmulator& e) {
    emu::HwState& hw = e.Hw();
    hw.extPresent = 0;                                       // CAN data valid
    hw.extValues = {12345, 1234567, 987, 11, 22, 33, 0, 0};  // record order
    hw.extWord = 655;
    hw.extByte = 0xF6;
    hw.temperatures[0] = 25;
    hw.sixteenths[0] = 8;
    hw.temperatures[1] = -100;
    hw.counterModes = 0xC0;  // key 1 state 3
    hw.counters[0] = 0x1234ABCD;
    hw.gsmValues = {0x00, 250, 99, 0x12, 0x34, 0x00, 42};
    hw.stateWord |= 1u << 22;  // electricity meter
    hw.rfidState = 1;
    hw.sdByte = 16;
    hw.sdValue0 = 3811u << 2;
    hw.sdValue1 = 1905u << 2;
    hw.sdValues[0] = 3;   // days of CurPic1
    hw.sdValues[7] = 40;  // pictures in ReqPic2
    hw.sdSizes[0] = 1024u << 2;
    hw.cameraCounters[1] = 12;  // CurPic2 taken
    hw.cameraCounters[5] = 3;   // CurPic2 failed
    hw.camera1Seen = 10;
  });
  Manager();
  Open();
  ASSERT_TRUE(WaitForStatus());
  const auto page = [&](int tab) { return ControlReader(dialog_->Page(tab)->GetSafeHwnd()); };
  const ControlReader sd(dialog_->SdCardDialog()->GetSafeHwnd());
  ASSERT_TRUE(WaitFor([&] { return !sd.Text(1234).empty(); }));  // the SD-card dialog is fed last
  const struct {
    ControlReader read;
    int id;
    const char* text;
  } expected[] = {
      {page(0), 1095, "123.45"},
      {page(0), 1104, "1234.567"},
      {page(0), 1096, "98.7"},
      {page(0), 1105, "1.1"},
      {page(0), 1107, "3.3"},
      {page(0), 1102, "65.5"},
      {page(0), 1103, "-10"},
      {page(1), 1036, "Считыватель обнаружен"},
      {page(2), 1214, "25.5"},
      {page(2), 1215, "-"},
      {page(3), 1222, "1234ABCD"},
      {page(3), 1037, "---"},
      {page(4), 1253, "12 (3)"},
      {page(4), 1252, "0 (0)"},
      {page(4), 1261, "Обнаружена 10с назад. Ожидание"},
      {page(4), 1262, "Не обнаружена"},
      {page(4), 1256, "Не известно"},
      {page(5), 1278, "подключен"},
      {page(5), 1279, "не обнаружена"},
      {page(6), 1346, "250"},
      {page(6), 1347, "99"},
      {page(6), 1348, "4660"},
      {page(6), 1349, "42"},
      {sd, 1234, "OK"},
      {sd, 1043, "FAT16"},
      {sd, 1044, "3811"},
      {sd, 1235, "1905 (49%)"},
      {sd, 1236, "3"},
      {sd, 1243, "40"},
      {sd, 1244, "1024 (0%)"},
      {sd, 1260, "---"},
      {sd, 1256, "---"},
  };
  for (const auto& e : expected) EXPECT_EQ(e.read.Text(e.id), e.text) << e.id;
  EXPECT_EQ(page(0).Colour(1095), kBlack);
  EXPECT_EQ(page(3).Colour(1222), kGreen);
  EXPECT_EQ(page(5).Colour(1278), kGreen);

  Emulator([](emu::ControllerEmulator& e) { e.Hw().extPresent = 1; });  // no valid CAN data
  EXPECT_TRUE(WaitFor([&] { return page(0).Colour(1095) == kPageGrey; }));
  EXPECT_EQ(page(0).Text(1095), "123.45");
}

}  // namespace
}  // namespace qv::test
