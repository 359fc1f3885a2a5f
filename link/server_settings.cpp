/*
 * Converts the server settings to and from one comma-separated line and passes the two ports on
 * when the local server is started. Number fields never fail to parse: LeadingNumber turns
 * unreadable text into 0 and holds large values to the 32-bit range, so range checks are left to
 * the caller.
 */
#include "link/server_settings.h"

#include <utility>

#include "link/local_server_launch.h"
#include "link/split_quoted.h"

namespace qv {

QvSetupInfo::QvSetupInfo(int32_t mode, int32_t port, int32_t port2, std::string host)
    : mode(mode), port(port), port2(port2), host_(std::move(host)) {}

// The explicit empty host_ overrides the member's default of localhost, so an early return leaves
// an empty host beside the default mode and ports.
QvSetupInfo::QvSetupInfo(std::string_view text) : host_() {
  const auto tokens = SplitQuoted(text, ',');
  if (tokens.size() != 4) return;
  mode = LeadingNumber(tokens[0]);
  host_ = tokens[1];
  port = LeadingNumber(tokens[2]);
  port2 = LeadingNumber(tokens[3]);
}

// The host is written without quoting, so one containing a comma would not read back as four
// fields.
std::string QvSetupInfo::ToString() const {
  return std::to_string(mode) + "," + host_ + "," + std::to_string(port) + "," + std::to_string(port2);
}

int QvSetupInfo::LaunchLocalServer() const { return qv::LaunchLocalServer(DefaultLocalServerProgram(), port, port2); }

int32_t LeadingNumber(std::string_view text) {
  size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at 2^31 keeps long digit strings from overflowing, yet lets -2147483648 through
    // exactly; a positive 2147483648 is lowered to 2147483647 below.
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  return static_cast<int32_t>(value);
}

}  // namespace qv
