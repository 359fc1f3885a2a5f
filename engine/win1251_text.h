// Windows-1251 texts written as UTF-8 literals and converted at compile time:
// W1251<"Карта: ">() is a zero-terminated text of static storage.
#pragma once
#include <cstddef>

namespace qv {

template <size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// The Windows-1251 form is never longer than the UTF-8 one; the tail stays zero.
template <size_t N>
struct Win1251Text {
  char bytes[N]{};
};

namespace win1251_detail {

consteval char FromCodePoint(unsigned cp) {
  if (cp < 0x80) return char(cp);
  if (cp >= 0x410 && cp <= 0x44F) return char(cp - 0x410 + 0xC0);  // А..я
  if (cp == 0x401) return char(0xA8);                              // Ё
  if (cp == 0x451) return char(0xB8);                              // ё
  if (cp == 0x2116) return char(0xB9);                             // №
  throw "character without a Windows-1251 form";
}

}  // namespace win1251_detail

template <size_t N>
consteval Win1251Text<N> ToWin1251(const Utf8Literal<N>& s) {
  Win1251Text<N> out{};
  size_t o = 0;
  for (size_t i = 0; i + 1 < N;) {
    const unsigned c = static_cast<unsigned char>(s.text[i]);
    auto next = [&](size_t k) { return unsigned(static_cast<unsigned char>(s.text[i + k]) & 0x3F); };
    unsigned cp;
    if (c < 0x80) {
      cp = c;
      i += 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = ((c & 0x1F) << 6) | next(1);
      i += 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = ((c & 0x0F) << 12) | (next(1) << 6) | next(2);
      i += 3;
    } else {
      throw "character without a Windows-1251 form";
    }
    out.bytes[o++] = win1251_detail::FromCodePoint(cp);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr Win1251Text kWin1251 = ToWin1251(S);

template <Utf8Literal S>
constexpr const char* W1251() {
  return kWin1251<S>.bytes;
}

}  // namespace qv
