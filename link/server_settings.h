// How the program reaches controllers through the telematic server.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int32_t kServerModeNone = 0;     // controllers on the COM port only
inline constexpr int32_t kServerModeRunning = 1;  // a server already runs at host:port
inline constexpr int32_t kServerModeLocal = 2;    // start the local server for the session
inline constexpr const char* kDefaultServerHost = "localhost";
inline constexpr int32_t kDefaultServerPort = 19000;
inline constexpr int32_t kDefaultServerPort2 = 20200;

class QvSetupInfo {
 public:
  QvSetupInfo() = default;
  QvSetupInfo(int32_t mode, int32_t port, int32_t port2, std::string host);
  // The text form "mode,host,port,port2". A text of any other number of
  // fields gives an empty host and the default mode and ports.
  explicit QvSetupInfo(std::string_view text);

  std::string ToString() const;
  std::string GetHost() const { return host_; }

  // Starts the local server with port and port2 (DefaultLocalServerProgram):
  // kServerStarted, kServerMissing or kServerRefused.
  int LaunchLocalServer() const;

  int32_t mode = kServerModeNone;
  int32_t port = kDefaultServerPort;
  int32_t port2 = kDefaultServerPort2;

 private:
  std::string host_ = kDefaultServerHost;
};

// The leading decimal number of a text as the C conversion reads it (blanks
// and a sign first, the first non-digit ends it, no digits give 0), held to
// the 32-bit range.
int32_t LeadingNumber(std::string_view text);

}  // namespace qv
