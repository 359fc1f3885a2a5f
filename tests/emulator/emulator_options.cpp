/*
 * Turns the emulator's command line into an EmulatorConfig, changing it in place option by option.
 * ParseOptions looks a name up among the numeric options first, then among the options whose value
 * has its own form, then among the switches. The tables hold small functions that store into the
 * config, so a numeric option or a switch is one row. The first bad argument ends the work with a
 * message, and the settings made before it stay in the config. When an option with a value is
 * repeated, the last one counts.
 */
#include "emulator/emulator_options.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/profile_defaults.h"
#include "engine/profile_image.h"

namespace qv::emu {
namespace {

// Decimal, or hexadecimal after 0x.
bool ParseNumber(const char* text, uint32_t limit, uint32_t& out) {
  // The text is null when the option was the last argument, so this also covers a missing value.
  if (!text || !*text) return false;
  int base = 10;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, base);
  // strtoull accepts a minus sign and wraps the value, so the sign is refused by hand. Refused too
  // are trailing characters ("12x"), a bare "0x", where end stays at text, and anything above
  // limit. As limit is at most 0xFFFFFFFF, the cast below loses no bits.
  if (errno != 0 || end == text || *end != '\0' || value > limit || text[0] == '-') return false;
  out = uint32_t(value);
  return true;
}

// The value of a name in a table of names.
template <typename T, size_t N>
bool ParseName(const std::string& text, const std::pair<const char*, T> (&names)[N], T& out) {
  for (const auto& [name, value] : names) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  return false;
}

const std::pair<const char*, Variant> kVariants[] = {
    {"plain", Variant::Plain}, {"lite", Variant::Lite},    {"5.1", Variant::V51},
    {"9", Variant::Variant9},  {"10", Variant::Variant10}, {"f3", Variant::Variant10F3},
};

const std::pair<const char*, AnswerFrame> kFrames[] = {
    {"hex", AnswerFrame::Hex}, {"base64", AnswerFrame::Base64}, {"base128", AnswerFrame::Base128}};

// Options with a number: the values it takes and where it goes. A value
// below lowest is stored all the same and refused.
struct NumberOption {
  const char* name;
  uint32_t lowest, limit;
  void (*set)(EmulatorConfig&, uint32_t);
};

// The limit of a row protects the narrowing cast in its function: --type stops at 255 because
// devType has 8 bits. --receiver replaces only the bits from 5 up: code 6 gives 6 << 5 = 192,
// joined with the old bits 0..4.
const NumberOption kNumberOptions[] = {
    {"--type", 0, 255, [](EmulatorConfig& c, uint32_t v) { c.devType = uint8_t(v); }},
    {"--fw", 0, 9999, [](EmulatorConfig& c, uint32_t v) { c.fw = v; }},
    {"--id", 0, 0xFFFFFFFF, [](EmulatorConfig& c, uint32_t v) { c.id = v; }},
    {"--part3", 0, 255, [](EmulatorConfig& c, uint32_t v) { c.part3 = uint8_t(v); }},
    {"--part4", 0, 255, [](EmulatorConfig& c, uint32_t v) { c.part4 = uint8_t(v); }},
    {"--version", 0, 0xFFFFFFFF, [](EmulatorConfig& c, uint32_t v) { c.versionWord = v; }},
    {"--points", 0, 1000000, [](EmulatorConfig& c, uint32_t v) { c.generatedPoints = v; }},
    {"--ring", 0, 1000000, [](EmulatorConfig& c, uint32_t v) { c.ringCapacity = v; }},
    {"--seed", 0, 0xFFFFFFFF, [](EmulatorConfig& c, uint32_t v) { c.seed = v; }},
    {"--split", 1, 64, [](EmulatorConfig& c, uint32_t v) { c.faults.splitWrites = int(v); }},
    {"--receiver", 0, 15,
     [](EmulatorConfig& c, uint32_t v) { c.hw.rcvWord = uint16_t((c.hw.rcvWord & 0x1F) | v << 5); }},
};

// Options without a value.
const std::pair<const char*, void (*)(EmulatorConfig&)> kSwitches[] = {
    {"--silence", [](EmulatorConfig& c) { c.faults.silence = true; }},
    {"--bad-crc", [](EmulatorConfig& c) { c.faults.badCrc = true; }},
    {"--garbage", [](EmulatorConfig& c) { c.faults.garbage = true; }},
    {"--two-frames", [](EmulatorConfig& c) { c.faults.twoFrames = true; }},
    {"--split-answers", [](EmulatorConfig& c) { c.faults.splitAnswers = true; }},
    {"--wrong-key", [](EmulatorConfig& c) { c.faults.wrongKey = true; }},
    {"--voice-tests", [](EmulatorConfig& c) { c.hw.gsmInfo |= 1u << 10; }},
    {"--first-part-only", [](EmulatorConfig& c) { c.faults.firstPartOnly = true; }},
    {"--babble", [](EmulatorConfig& c) { c.faults.babble = true; }},
};

const NumberOption* FindNumberOption(const std::string& name) {
  for (const NumberOption& o : kNumberOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// Twelve hexadecimal digits, two per byte in the order sent.
bool ParseMac(const char* text, std::array<uint8_t, 6>& out) {
  if (!text || std::strlen(text) != 12) return false;
  // Digits go into a local copy, so a bad digit halfway leaves out as it was.
  std::array<uint8_t, 6> mac{};
  for (size_t i = 0; i < 12; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    // The first digit of a pair is shifted up when the second arrives: "1B" gives 1, then 1 << 4 |
    // 11 = 27.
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
  // A file shorter than the image fails here; bytes behind the image are not read.
  if (!file.read(reinterpret_cast<char*>(image.Bytes), sizeof image.Bytes)) return false;
  QVDRV_Profile_t profile{};
  // The defaults must be in place before the image is loaded over them. The result reaches out
  // only when both steps succeed.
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
    // The next argument is only looked at here; the end of the loop skips it if the option took
    // it. So "--fw --silence" fails as a bad number, while a switch leaves the next argument to be
    // read as a name.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool takesValue = true;
    bool ok = true;
    void (*toggle)(EmulatorConfig&) = nullptr;
    if (const NumberOption* option = FindNumberOption(name)) {
      uint32_t v = 0;
      ok = ParseNumber(value, option->limit, v);
      if (ok) {
        option->set(config, v);
        ok = v >= option->lowest;
      }
    } else if (name == "--mac") {
      ok = ParseMac(value, config.hw.wifiMac);
    } else if (name == "--variant") {
      ok = value && ParseName(value, kVariants, config.variant);
    } else if (name == "--profile") {
      ok = ReadProfileImage(value, config.profile);
    } else if (name == "--frame") {
      ok = value && ParseName(value, kFrames, config.answerFrame);
    } else if (name == "--request") {
      ok = value && (std::strcmp(value, "16") == 0 || std::strcmp(value, "32") == 0);
      if (ok) config.request = std::strcmp(value, "16") == 0 ? RequestKind::Id16 : RequestKind::Id32;
    } else if (name == "--key") {
      ok = value && std::strlen(value) == 16;
      if (ok) config.key = value;
      haveKey = ok;
    } else if (ParseName(name, kSwitches, toggle)) {
      takesValue = false;
      toggle(config);
    } else {
      error = "unknown option " + name;
      return false;
    }
    if (!ok) {
      error = "bad or missing value for " + name;
      return false;
    }
    if (takesValue) ++i;
  }
  // A key already in config does not count: it has to come with the arguments.
  if (!haveKey) {
    error = "--key with 16 characters is required";
    return false;
  }
  return true;
}

}  // namespace qv::emu
