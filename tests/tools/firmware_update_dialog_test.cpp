// The firmware update against an emulated controller on a pseudo-terminal:
// the file check (missing, damaged, other device, oversized, an old image's
// tail), the oldest model's version rule, the path display, a full update
// with the restart and its confirmation, a resume after an unplugged
// controller, no confirmation, an unanswered GprsFreeze and a close in the
// middle of the transfer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "emulated_tool_fixture.h"
#include "firmware_image_file.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/shell.h"
#include "platform/value_controls.h"
#include "platform/wait.h"
#include "resources/service_dialogs.h"
#include "tools/firmware_update_dialog.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// The file has one block more, the header, so a complete transfer is 301 blocks.
constexpr uint32_t kSmallImage = 300;  // body blocks
// Long enough that the first GetHwInfo after the last block finds the
// controller restarting.
constexpr int kRestartMs = 400;

// A path of 20 characters is shown whole, and one of 25 gets the two dots although nothing is
// dropped. Beyond 30 characters the front goes.
TEST(ImagePath, LongPathsShowTheirLastThirtyCharacters) {
  const std::string twenty = "/opt/firmware/qv.prg";  // 20 characters
  EXPECT_EQ(ImagePathDisplay(twenty), twenty);
  const std::string twentyFive = "/opt/firmware/new/qv.prg";
  ASSERT_EQ(twentyFive.size(), 24u);
  EXPECT_EQ(ImagePathDisplay(twentyFive + "x"), ".." + twentyFive + "x");
  const std::string long40 = "/home/service/firmware/2026/12/qv-new.prg";
  EXPECT_EQ(ImagePathDisplay(long40), ".." + long40.substr(long40.size() - 30));
  // 35 characters, most of them two bytes long: 30 whole characters stay.
  const std::string cyrillic = "/дом/инженер/прошивки/новая/qv.prg";
  // The four characters of "/дом" are dropped. Counting bytes instead would cut much further into
  // the path and could split a letter.
  EXPECT_EQ(ImagePathDisplay(cyrillic), "../инженер/прошивки/новая/qv.prg");
}

// Connect hides the fixture's own function of that name. ConnectAuthorised still calls the
// fixture's, as it is not virtual, so the two do not call each other in a circle.
class FirmwareUpdate : public EmulatedControllerToolTest {
 protected:
  void TearDown() override {
    // The dialog holds a plain pointer to the manager, which the base class destroys.
    dialog_.reset();
    EmulatedControllerToolTest::TearDown();
  }

  EmulatedComPort& Controller(uint8_t devType = 5, uint32_t fw = 104) {
    EXPECT_TRUE(Plug(DefaultKeyController(devType, fw)));
    return *port_;
  }
  // The manager, authorised with the controller.
  void Connect() { ASSERT_TRUE(ConnectAuthorised()); }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ / name;
    WriteAll(path, bytes);
    return path;
  }
  // Needs a connected manager, since the dialog takes both its pointer and its image buffer.
  // Buffer and timing are set before Create, and the file has been checked when Open returns:
  // tests look at the start button right after it.
  void Open(const std::string& path) {
    dialog_ = std::make_unique<CUpdatePODlg>(manager_.get(), path);
    dialog_->imageBuffer = manager_->GetFirmwareImage();
    // Short waits for the tests. The third number is the one that the test without confirmation
    // lowers to 2 to reach the last cycle soon.
    dialog_->timing = {20, 20, 100};
    ASSERT_TRUE(dialog_->Create());
  }
  HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  std::string Text(int id) const { return GetDlgItemText(Hwnd(), id); }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(Hwnd(), id)); }
  void Click(int id) { SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The scripted answer lives only for this call, so the click has to open and finish the file
  // dialog before it returns.
  void Choose(const std::string& path) {
    ScopedShellAnswers shell({path});
    Click(res::kChooseImageButton);
  }
  bool Finished() {
    // Only tells that the run is over, not how it went; the boxes and the controller's state show
    // that.
    return WaitUntil([&] { return !dialog_->Updating(); }, 60000);
  }
  int Progress() const { return ProgressGetPos(Hwnd(), res::kUpdateProgress); }
  // Compares whole texts over every box recorded so far in the test, so a text from an earlier run
  // still counts.
  bool Contains(const std::string& text) const {
    for (const std::string& t : boxes_.Texts())
      if (t == text) return true;
    return false;
  }

  std::unique_ptr<CUpdatePODlg> dialog_;
};

TEST_F(FirmwareUpdate, TheFileCheckRefusesWhatDoesNotFit) {
  Controller();
  Connect();
  const std::string good = FirmwareImageBytes(kSmallImage);
  std::string damaged = good;
  // One changed bit in the body leaves the size and the header as they were, so only the digest
  // can reveal it.
  damaged[200] ^= 1;
  // 1023 body blocks are the full image that the dialog accepts below; one more byte must be
  // refused.
  std::string oversized = FirmwareImageBytes(1023) + "x";
  // A null check or version is not compared. The good image shows how the header is read: 0x27 in
  // the version word becomes 2.07, and a build time of two days, 5 hours and 7 minutes becomes
  // 30/07/2001 05:07, counted from 28/07/2001.
  const struct {
    const char* name;
    std::string path;
    const char* check;    // static 1089
    const char* version;  // static 1087
    bool enabled;
  } cases[] = {
      {"good", File("good.prg", good), "", "2.07 (30/07/2001 05:07)", true},
      {"missing", folder_ / "none.prg", nullptr, nullptr, false},
      {"damaged", File("damaged.prg", damaged), kFileErrorText, kNoVersionText, false},
      {"other device", File("wifi.prg", FirmwareImageBytes(10, 0xFFF83100)), kOtherDeviceText, nullptr, false},
      {"oversized", File("big.prg", oversized), kFileErrorText, kNoVersionText, false},
      // The first blocks of a large image behind a full one in the buffer.
      {"truncated", File("cut.prg", FirmwareImageBytes(1023).substr(0, 40 * 128)), kFileErrorText, kNoVersionText,
       false},
  };
  // The full image is opened first so that the buffer already holds the blocks the truncated file
  // lacks. A check that followed the header's block count without regard to the file's length
  // could find the digest matching.
  Open(File("full.prg", FirmwareImageBytes(1023)));
  EXPECT_TRUE(Enabled(res::kStartUpdateButton));
  EXPECT_EQ(Text(res::kControllerFirmwareText),
            manager_->GetFirmwareVersionText() + " (" + manager_->GetDeviceModelName() + ")");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The good file expects an empty text here. The dash makes sure that the check wrote it and
    // that it is not left from the file before.
    SetDlgItemText(Hwnd(), res::kImageCheckText, "-");
    Choose(c.path);
    // The chosen path is kept even when the file is refused or does not exist.
    EXPECT_EQ(dialog_->GetFilePath(), c.path);
    EXPECT_EQ(Enabled(res::kStartUpdateButton), c.enabled);
    if (std::string(c.name) == "missing") {
      EXPECT_EQ(Text(res::kImagePathText), kFileNotFoundText);
      // For a missing file the path field carries the message, so the comparisons below do not
      // apply.
      continue;
    }
    EXPECT_EQ(Text(res::kImagePathText), ImagePathDisplay(c.path));
    EXPECT_EQ(Text(res::kImageCheckText), c.check);
    if (c.version) {
      EXPECT_EQ(Text(res::kImageVersionText), c.version);
    }
  }
  // An empty answer stands for Cancel.
  ScopedShellAnswers shell({std::nullopt});
  Click(res::kChooseImageButton);
  const auto requests = shell.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].options.filter, kImageFilter);
  EXPECT_EQ(requests[0].options.initial, "*.prg");
  EXPECT_TRUE(requests[0].options.must_exist);
  EXPECT_EQ(dialog_->GetFilePath(), cases[std::size(cases) - 1].path);  // Cancel keeps the path
}

TEST_F(FirmwareUpdate, TheOldestModelsImageFollowsTheTensOfTheFirmwareMajor) {
  // The version word begins with 0x15 and 0x05, which is 21 and 5 in decimal.
  const std::string image = FirmwareImageBytes(10, 0x15050000);  // 21.05, device type 0
  // The two firmware numbers differ only in the first digit, the tens of major 12 and major 22, so
  // nothing else can explain why the same image is accepted once and refused once.
  for (const auto& [fw, enabled] : {std::pair{1205u, true}, std::pair{2205u, false}}) {
    SCOPED_TRACE(fw);
    // On the second pass the dialog must go before the manager it points to, and the manager
    // before Controller replaces the port underneath it.
    dialog_.reset();
    manager_.reset();
    Controller(0, fw);
    Connect();
    ASSERT_EQ(manager_->GetDeviceModel(), 0);
    Open(File("old.prg", image));
    EXPECT_EQ(Text(res::kImageVersionText).substr(0, 5), "21.05");
    EXPECT_EQ(Enabled(res::kStartUpdateButton), enabled);
    EXPECT_EQ(Text(res::kImageCheckText), enabled ? "" : kOtherDeviceText);
  }
}

TEST_F(FirmwareUpdate, AFullUpdateLeavesTheImageInTheControllerAndIsConfirmed) {
  EmulatedComPort& controller = Controller();
  // The emulator is reached only through With, here and wherever its state is read.
  controller.With([](emu::ControllerEmulator& e) { e.SetRestartAfterUpdate(kRestartMs); });
  Connect();
  const std::string image = FirmwareImageBytes(kSmallImage);
  // A name with Cyrillic letters and spaces must open like any other.
  Open(File("путь к прошивке.prg", image));
  ASSERT_TRUE(Enabled(res::kStartUpdateButton));
  Click(res::kStartUpdateButton);
  ASSERT_TRUE(Finished());
  // The whole list is compared, so a full update may raise no other box.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kUpdateDoneText});
  controller.With([&](emu::ControllerEmulator& e) {
    // The controller holds the file byte for byte, header block included.
    EXPECT_EQ(std::string(e.Update().Image().begin(), e.Update().Image().end()), image);
    EXPECT_EQ(e.Update().Starts(), 1);
  });
  EXPECT_EQ(controller.Stats().gprsFreezes, 1);
  EXPECT_TRUE(Enabled(res::kStartUpdateButton));
  EXPECT_TRUE(Enabled(res::kChooseImageButton));
  // After the run the dialog is back in its idle state: the phase text is hidden again, and the
  // progress bar stays visible but starts from 0.
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(Hwnd(), res::kUpdatePhaseText)));
  EXPECT_TRUE(HasVisibleStyle(GetDlgItem(Hwnd(), res::kUpdateProgress)));
  EXPECT_EQ(Progress(), 0);
}

TEST_F(FirmwareUpdate, AnUnpluggedControllerResumesFromTheBlocksItHolds) {
  EmulatedComPort& controller = Controller();
  controller.With([](emu::ControllerEmulator& e) { e.SetRestartAfterUpdate(kRestartMs); });
  Connect();
  const std::string image = FirmwareImageBytes(kSmallImage);
  Open(File("qv.prg", image));
  Click(res::kStartUpdateButton);
  // Unplugging at this point makes sure that some blocks have arrived while others are still to
  // come.
  ASSERT_TRUE(WaitUntil([&] { return Progress() >= 30; }, 30000));
  controller.Unplug();
  ASSERT_TRUE(Finished());
  EXPECT_FALSE(Contains(kUpdateDoneText));
  EXPECT_TRUE(Enabled(res::kStartUpdateButton));
  uint32_t held = 0;
  controller.With([&](emu::ControllerEmulator& e) { held = e.Update().BlocksHeld(); });
  EXPECT_GT(held, 0u);
  // 301 blocks would be the whole file with its header, so fewer means that the transfer really
  // was interrupted.
  EXPECT_LT(held, kSmallImage + 1);

  ASSERT_TRUE(controller.Plug());
  // The first exchange after the plug finds the old port gone and opens the
  // new one: that run ends at its update context, without sending a block.
  Click(res::kStartUpdateButton);
  ASSERT_TRUE(Finished());
  // The same count as before shows that this run neither sent a block nor made the controller
  // discard those it held.
  controller.With([&](emu::ControllerEmulator& e) { EXPECT_EQ(e.Update().BlocksHeld(), held); });
  EXPECT_FALSE(Contains(kUpdateDoneText));
  Click(res::kStartUpdateButton);
  ASSERT_TRUE(Finished());
  EXPECT_TRUE(Contains(kUpdateDoneText));
  controller.With([&](emu::ControllerEmulator& e) {
    EXPECT_EQ(std::string(e.Update().Image().begin(), e.Update().Image().end()), image);
    EXPECT_EQ(e.Update().Starts(), 1);  // the second run went on where the first stopped
  });
}

TEST_F(FirmwareUpdate, NoConfirmationAfterTheLastCycleSaysSo) {
  EmulatedComPort& controller = Controller();
  // Ten minutes, far longer than the dialog waits, so the controller does not come back within the
  // test.
  controller.With([](emu::ControllerEmulator& e) { e.SetRestartAfterUpdate(600000); });
  Connect();
  Open(File("qv.prg", FirmwareImageBytes(20)));
  // Replaces what Open set, and has to come before the click that starts the run. Two cycles are
  // enough to reach the end of the waiting.
  dialog_->timing = {20, 20, 2};
  Click(res::kStartUpdateButton);
  ASSERT_TRUE(Finished());
  // Looks at the last box only, so this test does not rule out others before it.
  EXPECT_EQ(boxes_.Requests().back().text, kNoConfirmationText);
  EXPECT_EQ(boxes_.Requests().back().type & MB_ICONERROR, UINT(MB_ICONERROR));
  EXPECT_TRUE(Enabled(res::kStartUpdateButton));
}

TEST_F(FirmwareUpdate, AnUnansweredGprsFreezeReturnsToIdleWithoutItsOwnMessage) {
  EmulatedComPort& controller = Controller();
  controller.With([](emu::ControllerEmulator& e) {
    e.SetRestartAfterUpdate(kRestartMs);
    // The controller still takes the blocks but leaves the requests of this mask unanswered, so
    // the run fails after the transfer and not during it.
    e.Mute(kUpdateConfirmMask);
  });
  Connect();
  Open(File("qv.prg", FirmwareImageBytes(20)));
  Click(res::kStartUpdateButton);
  ASSERT_TRUE(Finished());
  // Neither the success nor the missing confirmation may be reported. Other boxes are not ruled
  // out, since only these two texts are looked for.
  EXPECT_FALSE(Contains(kUpdateDoneText));
  EXPECT_FALSE(Contains(kNoConfirmationText));
  EXPECT_TRUE(Enabled(res::kStartUpdateButton));
  EXPECT_TRUE(Enabled(res::kChooseImageButton));
}

TEST_F(FirmwareUpdate, ClosingDuringTheTransferLeavesTheButtonsDisabled) {
  Controller();
  Connect();
  Open(File("qv.prg", FirmwareImageBytes(kSmallImage)));
  Click(res::kStartUpdateButton);
  // Makes sure that blocks are being sent when the close comes.
  ASSERT_TRUE(WaitUntil([&] { return Progress() >= 10; }, 30000));
  Click(IDOK);
  // The window may stay for a while after the click, so the test waits for it to disappear before
  // it looks at the state.
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(Hwnd()); }, 5000));
  EXPECT_FALSE(dialog_->Updating());
  // A run that ends by itself enables both buttons again, as the other tests check. One that was
  // ended by the close leaves them disabled, and it raises no box either.
  EXPECT_FALSE(Enabled(res::kStartUpdateButton));
  EXPECT_FALSE(Enabled(res::kChooseImageButton));
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
}  // namespace qv::test
