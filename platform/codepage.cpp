/*
 * Both directions between Windows-1251 and UTF-8 run through one iconv loop; the caller supplies
 * the replacement text and a function that tells how many bytes a bad sequence takes. Each thread
 * opens a descriptor for a direction on first need and keeps it until the thread ends. Single
 * bytes go to UTF-16 through a table, with no iconv state.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace platform {
namespace {

// One conversion descriptor per thread and direction: iconv_t is not shared.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // A throw here leaves the caller's thread_local unconstructed: the next call tries again, and
    // iconv_close never gets the invalid descriptor.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; on a bad input sequence appends replacement and skips
  // skip(bytes left) bytes.
  template <class Skip>
  std::string Run(std::string_view in, std::string_view replacement, Skip skip) {
    // Back to the initial state, since the descriptor is reused from call to call.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[512];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
      char* dst = buffer;
      size_t dst_left = sizeof(buffer);
      size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      // Comes before the result is looked at, because a failed call may have converted a good part
      // first.
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (r != static_cast<size_t>(-1)) continue;
      // Only the buffer is full: src already stands after the converted part, so the next round
      // goes on from there.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a sequence cut off at the end).
      out.append(replacement);
      // At least one byte is left here, so skip may read p[0]. It must return at least 1, or the
      // loop would not end.
      size_t n = std::min(skip(src, src_left), src_left);
      src += n;
      src_left -= n;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// Length of the (possibly invalid) UTF-8 sequence at p: a valid sequence as a
// whole, else one byte.
size_t Utf8SequenceLength(const char* p, size_t left) {
  const auto b = static_cast<unsigned char>(p[0]);
  // For example E4 B8 AD gives 3, so a character missing from the code page becomes one '?'. Cut
  // off after E4 B8, only 2 bytes are left and the answer is 1.
  size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
  if (n == 1 || n > left) return 1;
  for (size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

char16_t Cp1251ToUtf16(unsigned char byte) {
  static constexpr char16_t kUpper[128] = {
      0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
      0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
      0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
      0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
      0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
      0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
      0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
      0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
      0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
      0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
  };
  // The table starts at 0x80: byte 0x98 reads entry 24.
  return byte < 0x80 ? char16_t{byte} : kUpper[byte - 0x80];
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  // ASCII is the same in both.
  if (std::all_of(cp1251.begin(), cp1251.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(cp1251);
  thread_local Converter converter("UTF-8", "WINDOWS-1251");
  return converter.Run(cp1251, "\xEF\xBF\xBD", [](const char*, size_t) { return size_t{1}; });
}

std::string Utf8ToCp1251(std::string_view utf8) {
  thread_local Converter converter("WINDOWS-1251", "UTF-8");
  return converter.Run(utf8, "?", Utf8SequenceLength);
}

}  // namespace platform
