#include "emulator/emulator_options.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/profile_defaults.h"
#include "engine/profile_image.h"

namespace qv::emu {
namespace {

// Decimal, or hexadecimal after 0x.
bool ParseNumber(const char* text, uint32_t limit, uint32_t& out) {
  if (!text || !*text) return false;
  int base = 10;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, base);
  if (errno != 0 || end == text || *end != '\0' || value > limit || text[0] == '-') return false;
  out = uint32_t(value);
  return true;
}

bool ParseVariant(const std::string& text, Variant& out) {
  if (text == "plain")
    out = Variant::Plain;
  else if (text == "lite")
    out = Variant::Lite;
  else if (text == "5.1")
    out = Variant::V51;
  else if (text == "9")
    out = Variant::Variant9;
  else if (text == "10")
    out = Variant::Variant10;
  else if (text == "f3")
    out = Variant::Variant10F3;
  else
    return false;
  return true;
}

bool ParseFrame(const std::string& text, AnswerFrame& out) {
  if (text == "hex")
    out = AnswerFrame::Hex;
  else if (text == "base64")
    out = AnswerFrame::Base64;
  else if (text == "base128")
    out = AnswerFrame::Base128;
  else
    return false;
  return true;
}

// Twelve hexadecimal digits, two per byte in the order sent.
bool ParseMac(const char* text, std::array<uint8_t, 6>& out) {
  if (!text || std::strlen(text) != 12) return false;
  std::array<uint8_t, 6> mac{};
  for (size_t i = 0; i < 12; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    mac[i / 2] = uint8_t(mac[i / 2] << 4 | digit);
  }
  out = mac;
  return true;
}

// The profile of a .qvp file (its first 1024 bytes) over the defaults.
bool ReadProfileImage(const char* path, std::optional<QVDRV_Profile_t>& out) {
  if (!path) return false;
  std::ifstream file(path, std::ios::binary);
  ProfileImage image{};
  if (!file.read(reinterpret_cast<char*>(image.Bytes), sizeof image.Bytes)) return false;
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  if (LoadProfileImage(profile, image) != kImageLoaded) return false;
  out = profile;
  return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, EmulatorConfig& config, std::string& error) {
  bool haveKey = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool takesValue = true;
    bool ok = true;
    const auto number = [&](uint32_t limit, auto assign) {
      uint32_t v = 0;
      if (!ParseNumber(value, limit, v)) return false;
      assign(v);
      return true;
    };
    if (name == "--type")
      ok = number(255, [&](uint32_t v) { config.devType = uint8_t(v); });
    else if (name == "--fw")
      ok = number(9999, [&](uint32_t v) { config.fw = v; });
    else if (name == "--id")
      ok = number(0xFFFFFFFF, [&](uint32_t v) { config.id = v; });
    else if (name == "--part3")
      ok = number(255, [&](uint32_t v) { config.part3 = uint8_t(v); });
    else if (name == "--part4")
      ok = number(255, [&](uint32_t v) { config.part4 = uint8_t(v); });
    else if (name == "--version")
      ok = number(0xFFFFFFFF, [&](uint32_t v) { config.versionWord = v; });
    else if (name == "--points")
      ok = number(1000000, [&](uint32_t v) { config.generatedPoints = v; });
    else if (name == "--ring")
      ok = number(1000000, [&](uint32_t v) { config.ringCapacity = v; });
    else if (name == "--seed")
      ok = number(0xFFFFFFFF, [&](uint32_t v) { config.seed = v; });
    else if (name == "--split")
      ok = number(64, [&](uint32_t v) { config.faults.splitWrites = int(v); }) && config.faults.splitWrites >= 1;
    else if (name == "--receiver")
      ok = number(15, [&](uint32_t v) { config.hw.rcvWord = uint16_t((config.hw.rcvWord & 0x1F) | v << 5); });
    else if (name == "--mac")
      ok = ParseMac(value, config.hw.wifiMac);
    else if (name == "--variant")
      ok = value && ParseVariant(value, config.variant);
    else if (name == "--profile")
      ok = ReadProfileImage(value, config.profile);
    else if (name == "--frame")
      ok = value && ParseFrame(value, config.answerFrame);
    else if (name == "--request") {
      ok = value && (std::strcmp(value, "16") == 0 || std::strcmp(value, "32") == 0);
      if (ok) config.request = std::strcmp(value, "16") == 0 ? RequestKind::Id16 : RequestKind::Id32;
    } else if (name == "--key") {
      ok = value && std::strlen(value) == 16;
      if (ok) config.key = value;
      haveKey = ok;
    } else {
      takesValue = false;
      if (name == "--silence")
        config.faults.silence = true;
      else if (name == "--bad-crc")
        config.faults.badCrc = true;
      else if (name == "--garbage")
        config.faults.garbage = true;
      else if (name == "--two-frames")
        config.faults.twoFrames = true;
      else if (name == "--split-answers")
        config.faults.splitAnswers = true;
      else if (name == "--wrong-key")
        config.faults.wrongKey = true;
      else if (name == "--voice-tests")
        config.hw.gsmInfo |= 1u << 10;
      else if (name == "--first-part-only")
        config.faults.firstPartOnly = true;
      else if (name == "--babble")
        config.faults.babble = true;
      else {
        error = "unknown option " + name;
        return false;
      }
    }
    if (!ok) {
      error = "bad or missing value for " + name;
      return false;
    }
    if (takesValue) ++i;
  }
  if (!haveKey) {
    error = "--key with 16 characters is required";
    return false;
  }
  return true;
}

}  // namespace qv::emu
