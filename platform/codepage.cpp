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
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in; on a bad input sequence appends replacement and skips
  // skip(bytes left) bytes.
  template <class Skip>
  std::string Run(std::string_view in, std::string_view replacement, Skip skip) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[512];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
      char* dst = buffer;
      size_t dst_left = sizeof(buffer);
      size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (r != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a sequence cut off at the end).
      out.append(replacement);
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
  size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
  if (n == 1 || n > left) return 1;
  for (size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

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
