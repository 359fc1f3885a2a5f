/*
 * Tests starting the local server as a separate program. Where a start is expected, a small shell
 * script is installed in a temporary folder and launched, and the record it leaves of its
 * arguments and working folder is compared with the expected text. The launch does not wait for
 * the server, so the record is polled for first. Other cases cover the result codes, the
 * environment variables that choose the program, and the argument text.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "link/local_server_launch.h"
#include "link/server_settings.h"
#include "platform/folders.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::ScopedEnv;
using test::TempFolder;

// A stand-in server: writes its argument count, arguments and working folder
// to "args" beside itself.
constexpr const char* kStandIn =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/args\"\n"
    "printf '%s\\n' \"$#\" \"$@\" \"$(pwd)\" > \"$out.tmp\"\n"
    "mv \"$out.tmp\" \"$out\"\n";

std::string InstallStandIn(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  // The stream is a temporary, so the file is written and closed when this statement ends. A
  // script still open for writing could fail to start with a busy-file error.
  std::ofstream(path) << kStandIn;
  ::chmod(path.c_str(), 0755);
  return path;
}

// The stand-in's record, once it appears (the server is not waited for).
std::string AwaitArgs(const std::string& folder) {
  const std::string path = folder + "/args";
  // Waits at most 200 times 50 ms, about 10 seconds. If no record appears, the open below fails
  // and the result is empty, so the caller's comparison fails instead of hanging. The script
  // renames a finished file to this name, so a half-written record is not seen.
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(50ms);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CurrentFolder() { return std::filesystem::current_path().string(); }

TEST(LocalServerLaunch, StartsTheProgramWithItsOneArgumentInTheCurrentFolder) {
  TempFolder folder;
  InstallStandIn(folder.path(), kLocalServerName);
  EXPECT_EQ(LaunchLocalServer({folder.path(), kLocalServerName}, 19000, 20200), kServerStarted);
  EXPECT_EQ(AwaitArgs(folder.path()), "1\n/QvSetup19000,20200\n" + CurrentFolder() + "\n");
}

TEST(LocalServerLaunch, MissingOrUnstartableProgram) {
  TempFolder folder;
  EXPECT_EQ(LaunchLocalServer({folder.path(), kLocalServerName}, 1, 2), kServerMissing);
  EXPECT_EQ(LaunchLocalServer({"/no/such/folder", kLocalServerName}, 1, 2), kServerMissing);
  folder.Write("plain", "#!/bin/sh\n");  // not executable
  EXPECT_EQ(LaunchLocalServer({folder.path(), "plain"}, 1, 2), kServerRefused);
  std::filesystem::create_directory(folder.File("dir"));
  EXPECT_EQ(LaunchLocalServer({folder.path(), "dir"}, 1, 2), kServerRefused);
}

TEST(LocalServerLaunch, NeverThroughAShell) {
  TempFolder folder;
  // A shell would split this name at the semicolon and run the touch, and the new file would land
  // in the current folder, where the child runs.
  const std::string odd = folder.File("a b;$(touch pwned)&'x'");
  std::filesystem::create_directory(odd);
  InstallStandIn(odd, "server name;touch pwned2");
  EXPECT_EQ(LaunchLocalServer({odd, "server name;touch pwned2"}, 5, 6), kServerStarted);
  EXPECT_EQ(AwaitArgs(odd), "1\n/QvSetup5,6\n" + CurrentFolder() + "\n");
  EXPECT_FALSE(std::filesystem::exists(CurrentFolder() + "/pwned"));
  EXPECT_FALSE(std::filesystem::exists(CurrentFolder() + "/pwned2"));
}

TEST(LocalServerLaunch, ProgramFolderAndNameAreConfigurable) {
  TempFolder programDir;
  ScopedEnv dir("QV_PROGRAM_DIR", programDir.path());
  ::unsetenv("QV_SERVER_DIR");
  ::unsetenv("QV_SERVER_NAME");
  LocalServerProgram program = DefaultLocalServerProgram();
  EXPECT_EQ(program.folder, programDir.path());
  EXPECT_EQ(program.name, "KQServer.exe");
  EXPECT_EQ(program.Path(), programDir.path() + "/KQServer.exe");

  TempFolder serverDir;
  ScopedEnv serverFolder("QV_SERVER_DIR", serverDir.path());
  ScopedEnv serverName("QV_SERVER_NAME", "kqserver");
  // Read again because program still holds the values from before the two variables were set.
  program = DefaultLocalServerProgram();
  EXPECT_EQ(program.Path(), serverDir.path() + "/kqserver");
  InstallStandIn(serverDir.path(), "kqserver");

  QvSetupInfo info(2, 19000, 20200, "localhost");
  info.port2 = 20300;  // only the second port changes
  // No program is passed here: the record in serverDir shows that the environment chose it.
  EXPECT_EQ(info.LaunchLocalServer(), kServerStarted);
  EXPECT_EQ(AwaitArgs(serverDir.path()), "1\n/QvSetup19000,20300\n" + CurrentFolder() + "\n");
}

TEST(LocalServerLaunch, ArgumentText) {
  EXPECT_EQ(LocalServerArguments(19000, 20200), "/QvSetup19000,20200");
  EXPECT_EQ(LocalServerArguments(-1, 0), "/QvSetup-1,0");
}

}  // namespace
}  // namespace qv
