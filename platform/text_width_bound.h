// A quick upper bound of the width a text takes in a font, for lists too long
// to measure each item: the sum of its characters' advances plus what its
// first and last glyph reach beyond theirs. What shaping does to such a text
// (kerning, ligatures) narrows it, in the fonts the tests try, so the bound is
// not short of what Qt draws. Texts with characters that shaping may widen
// (surrogates, combining marks, right-to-left and complex scripts) are
// measured exactly.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::detail {

class TextWidthBound {
 public:
  explicit TextWidthBound(const QFont& font);
  int Of(QStringView text);
  // Of the text of Windows-1251 bytes, without converting it.
  int OfCp1251(std::string_view bytes);
  // One for each font, kept: its glyphs are looked up once (GUI thread).
  static TextWidthBound& For(const QFont& font);

 private:
  struct Glyph {       // in 64ths of a pixel
    int advance = -1;  // -1 until asked
    int left = 0;      // ink beyond the advance on each side
    int right = 0;
    bool shaped = false;  // measured with its text
  };
  const Glyph& GlyphOf(char16_t c);

  QFont font_;
  QFontMetricsF metrics_;
  std::vector<Glyph> near_;  // U+0000..U+04FF
  QHash<char16_t, Glyph> far_;
  std::vector<Glyph> cp1251_;  // by Windows-1251 byte
};

}  // namespace platform::detail
