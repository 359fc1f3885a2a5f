/*
 * Checks how a COM port number becomes a device path. DefaultComDevicePath holds the built-in
 * table, ParsePortsFile turns the text of a ports file into overrides, and ComDevicePath combines
 * both with the QV_COM variables. The tests write real files into a temporary folder, which
 * ComDevicePath gets as an argument or finds through QV_PROGRAM_DIR. A QV_COM5 inherited from the
 * environment would win over the file, so the tests that rely on the file or the table for port 5
 * clear it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "link/com_port_table.h"
#include "platform/folders.h"
#include "support/test_fifo.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using test::ScopedEnv;
using test::TempFolder;

TEST(SerialPortTable, DefaultTableMapsEveryNumberToItsDevice) {
  // The numbers fall into three runs, 1 to 8, 9 to 16 and 17 to 32, each counting its devices from
  // zero: 10 is the second of its run and gives /dev/ttyUSB1. Anything outside 1 to 32 gives an
  // empty path.
  const struct {
    uint32_t number;
    const char* path;
  } cases[] = {
      {1, "/dev/ttyACM0"},
      {2, "/dev/ttyACM1"},
      {8, "/dev/ttyACM7"},
      {9, "/dev/ttyUSB0"},
      {10, "/dev/ttyUSB1"},
      {16, "/dev/ttyUSB7"},
      {17, "/dev/ttyS0"},
      {18, "/dev/ttyS1"},
      {32, "/dev/ttyS15"},
      {0, ""},
      {33, ""},
      {0xFFFFFFFF, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultComDevicePath(c.number), c.path) << c.number;
}

TEST(SerialPortTable, PortsFileLines) {
  // A bad line is dropped without spoiling its neighbours. COM007 is refused although 7 is in
  // range, the second COM5 line replaces the first, and the last line counts without a line end.
  const auto paths = ParsePortsFile(
      "; ports of this bench\r\n"
      "[ports]\r\n"
      "COM5=/dev/pts/3\r\n"
      "  com12 =  /dev/serial/by-id/usb-tracker  \r\n"
      "# COM6=/dev/ttyS9\n"
      "COM7=\n"
      "COM33=/dev/ttyS1\n"
      "COM0=/dev/ttyS1\n"
      "COMX=/dev/ttyS1\n"
      "COM007=/dev/ttyS1\n"
      "no equals sign\n"
      "COM5=/dev/pts/4\n"
      "COM32=/dev/ttyS31");
  const std::map<uint32_t, std::string> expected = {
      {5, "/dev/pts/4"}, {12, "/dev/serial/by-id/usb-tracker"}, {32, "/dev/ttyS31"}};
  EXPECT_EQ(paths, expected);
  EXPECT_TRUE(ParsePortsFile("").empty());
}

TEST(SerialPortTable, EnvironmentOverridesThePortsFileWhichOverridesTheTable) {
  TempFolder folder;
  folder.Write(kPortsFileName, "COM5=/dev/pts/3\r\nCOM6=/tmp/six\r\n");
  ScopedEnv programDir("QV_PROGRAM_DIR", folder.path());
  ::unsetenv("QV_COM5");
  EXPECT_EQ(ComDevicePath(5), "/dev/pts/3");
  EXPECT_EQ(ComDevicePath(6), "/tmp/six");
  EXPECT_EQ(ComDevicePath(7), "/dev/ttyACM6");
  {
    ScopedEnv com5("QV_COM5", "/dev/pts/9");
    EXPECT_EQ(ComDevicePath(5), "/dev/pts/9");
    EXPECT_EQ(ComDevicePath(5, "/no/such/folder"), "/dev/pts/9");
  }
  EXPECT_EQ(ComDevicePath(5, "/no/such/folder"), "/dev/ttyACM4");
  // A variable cannot add a port: 40 lies outside 1 to 32, so the path stays empty.
  ScopedEnv com40("QV_COM40", "/dev/pts/1");
  EXPECT_EQ(ComDevicePath(40), "");
}

// ports.ini is read only when it is a regular file, at most its first 64 KB;
// anything else is left out at once and the caller learns why.
TEST(SerialPortTable, APortsFileThatIsNoRegularFileIsLeftOutWithItsReason) {
  TempFolder folder;
  ::unsetenv("QV_COM5");
  std::string problem;
  EXPECT_EQ(ComDevicePath(5, folder.path(), &problem), "/dev/ttyACM4");
  EXPECT_EQ(problem, "");  // no ports.ini is the usual case
  {
    test::TestFifo fifo(folder.File(kPortsFileName));
    ASSERT_TRUE(fifo.Made());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ComDevicePath(5, folder.path(), &problem), "/dev/ttyACM4");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(problem, folder.File(kPortsFileName) + ": not read: not a regular file (a FIFO)");
  }
  std::filesystem::remove(folder.File(kPortsFileName));
  std::filesystem::create_directory(folder.File(kPortsFileName));
  problem.clear();
  EXPECT_EQ(ComDevicePath(5, folder.path(), &problem), "/dev/ttyACM4");
  EXPECT_EQ(problem, folder.File(kPortsFileName) + ": not read: a folder, not a file");
  std::filesystem::remove(folder.File(kPortsFileName));
  // A file over 64 KB, or one with a zero byte, is not read at all.
  for (const std::string& bytes : {"COM5=/dev/pts/3\n" + std::string(70000, ';') + "\nCOM5=/dev/pts/4\n",
                                   std::string("COM5=/dev/pts/3\n\0\n", 18)}) {
    // The explicit length 18 keeps the zero byte, where a plain literal would end. Both files
    // begin with a valid COM5 line, yet the table's path comes back.
    folder.Write(kPortsFileName, bytes);
    problem.clear();
    EXPECT_EQ(ComDevicePath(5, folder.path(), &problem), "/dev/ttyACM4");
    EXPECT_EQ(problem, folder.File(kPortsFileName) + ": not read: " +
                           (bytes.size() > 65536 ? "larger than 65536 bytes" : "binary data, not text"));
  }
}

TEST(SerialPortTable, ProgramFolderComesFromTheEnvironmentOrTheExecutable) {
  {
    ScopedEnv dir("QV_PROGRAM_DIR", "/opt/quorvel/");
    EXPECT_EQ(platform::GetProgramFolder(), "/opt/quorvel");
  }
  // Set but empty counts as unset, so the executable's folder is used.
  ScopedEnv empty("QV_PROGRAM_DIR", "");
  EXPECT_EQ(platform::GetProgramFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

}  // namespace
}  // namespace qv
