// Starting the local telematic server, a separate program, without a shell.
#pragma once
#include <string>

namespace qv {

inline constexpr const char* kLocalServerName = "KQServer.exe";

// Results of LaunchLocalServer.
inline constexpr int kServerStarted = 0;
inline constexpr int kServerMissing = 1;
inline constexpr int kServerRefused = 2;

struct LocalServerProgram {
  std::string folder;
  std::string name;
  std::string Path() const { return folder + "/" + name; }
};

// The folder is QV_SERVER_DIR when set, else the program folder; the name is
// QV_SERVER_NAME when set, else KQServer.exe.
LocalServerProgram DefaultLocalServerProgram();

// "/QvSetup<port>,<port2>", the server's one argument.
std::string LocalServerArguments(int port, int port2);

// Starts the program detached, in this program's current folder, with the
// one argument; does not wait for it. kServerMissing when the file does not
// exist, kServerRefused when it cannot be started.
int LaunchLocalServer(const LocalServerProgram& program, int port, int port2);

}  // namespace qv
