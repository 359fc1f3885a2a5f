// The program started with bad files in its folder: FIFOs where it reads
// ports.ini, qv.prg and the firmware file of the settings, and a profile
// named as the COM port. It starts as usual, the files stay as they were and
// the log says what it left out.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "common/profile_file.h"
#include "main_dialog_fixture.h"
#include "platform/dialog.h"
#include "support/test_fifo.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;
using Clock = std::chrono::steady_clock;

class BadFiles : public MainDialogFixture {
 protected:
  static ModalHook CancelStartDialog() {
    return [](CDialog& d) {
      if (d.Template().id == res::kStartDialog) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    };
  }
  // Start as the fixture does, timed.
  void StartTimed() {
    const auto start = Clock::now();
    Start();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  }
};

TEST_F(BadFiles, AFifoAsTheFirmwareImageOrItsSettingStartsAsUsual) {
  TestFifo image(folder_ / "qv.prg");
  TestFifo chosen(folder_ / "chosen.prg");
  ASSERT_TRUE(image.Made() && chosen.Made());
  WriteSettings([&](CAppSettings& s) { s.UpdFilePath = chosen.Path(); });
  Controller();
  StartTimed();
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_TRUE(Logged(image.Path() + ": firmware image not read: not a regular file (a FIFO)"));
  EXPECT_TRUE(Logged(chosen.Path() + ": firmware image not read: not a regular file (a FIFO)"));
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(BadFiles, AFifoAsThePortsFileStartsAsUsual) {
  // COM1 then comes from the default table: not where a real device may be.
  if (Exists("/dev/ttyACM0")) GTEST_SKIP() << "a device at /dev/ttyACM0, which this test would open";
  unsetenv("QV_COM1");
  TestFifo ports(folder_ / "ports.ini");
  ASSERT_TRUE(ports.Made());
  ScopedModalHook hook(CancelStartDialog());
  StartTimed();
  EXPECT_TRUE(Logged(ports.Path() + ": not read: not a regular file (a FIFO)"));
}

TEST_F(BadFiles, AFifoAsTheProviderListStartsAsUsualWithTheDefaultProvider) {
  TestFifo providers(folder_ / "provider.ini");
  ASSERT_TRUE(providers.Made());
  ScopedModalHook hook(CancelStartDialog());
  StartTimed();
  EXPECT_TRUE(
      Logged(providers.Path() + ": provider list not read: not a regular file (a FIFO); the default provider is used"));
}

TEST_F(BadFiles, TheProviderListsOutcomeIsLoggedOnce) {
  WriteAll(folder_ / "provider.ini", "[PROVIDER=One]\nIP=10.0.0.1\nPORT=20100\n");
  ScopedModalHook hook(CancelStartDialog());
  StartTimed();
  const std::string line = (folder_ / "provider.ini") +
                           ": provider list: 0 providers read, none complete; LF line ends only, lines must end with "
                           "CR LF; the default provider is used";
  EXPECT_TRUE(Logged(line));
  EXPECT_EQ(LogText().find(line), LogText().rfind(line));
}

TEST_F(BadFiles, AProfileNamedAsThePortIsLeftByteForByteAsItWas) {
  unsetenv("QV_COM1");
  ASSERT_TRUE(WriteProfileFile(folder_ / "Saved.qvp", DistinctProfile(5, "10.5.5.5")));
  const std::string before = ReadAll(folder_ / "Saved.qvp");
  WriteAll(folder_ / "ports.ini", "COM1=" + (folder_ / "Saved.qvp") + "\r\n");
  ScopedModalHook hook(CancelStartDialog());
  StartTimed();
  EXPECT_TRUE(WaitFor([&] { return !Enabled(res::kWriteProfileButton); }));
  platform::Sleep(2000);  // the poll tries the port again at every turn
  EXPECT_TRUE(Logged("COM1 (" + (folder_ / "Saved.qvp") + "): cannot open: not a serial device"));
  EXPECT_EQ(ReadAll(folder_ / "Saved.qvp"), before);
  EXPECT_EQ(LogText().find("cannot open: not a serial device"), LogText().rfind("cannot open: not a serial device"));
}

}  // namespace
}  // namespace qv::test
