/*
 * Starts the server program as a detached process. Environment variables may replace its folder
 * and name, both ports travel in one argument, and a stat of the path tells a missing file from
 * one that fails to start.
 */
#include "link/local_server_launch.h"

#include <sys/stat.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "link/link_trace.h"
#include "platform/folders.h"

namespace qv {

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string EnvOr(const char* variable, std::string fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? std::string(value) : fallback;
}

}  // namespace

LocalServerProgram DefaultLocalServerProgram() {
  return {EnvOr("QV_SERVER_DIR", platform::GetProgramFolder()), EnvOr("QV_SERVER_NAME", kLocalServerName)};
}

std::string LocalServerArguments(int port, int port2) {
  char text[64];
  std::snprintf(text, sizeof text, "/QvSetup%i,%i", port, port2);
  return text;
}

int LaunchLocalServer(const LocalServerProgram& program, int port, int port2) {
  const std::string path = program.Path();
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return kServerMissing;
  const std::string arguments = LocalServerArguments(port, port2);
  LinkTrace("%s %s", path.c_str(), arguments.c_str());
  // Path and argument go over as separate strings, so a folder with spaces needs no quoting.
  const bool started = QProcess::startDetached(QString::fromStdString(path),
                                               QStringList{QString::fromStdString(arguments)});
  return started ? kServerStarted : kServerRefused;
}

}  // namespace qv
