#include "platform/text_width_bound.h"

#include <QFontMetrics>
#include <QtMath>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/qt_strings.h"

namespace platform::detail {
namespace {
constexpr char16_t kNearEnd = 0x0500;  // Latin, Greek and Cyrillic

// Characters whose width shaping may change beyond kerning and ligatures.
bool NeedsShaping(char16_t c) {
  return (c >= 0x0300 && c < 0x0370) || (c >= 0x0483 && c < 0x048A) || (c >= 0x0590 && c < 0x1E00) ||
         (c >= 0x200B && c < 0x2010) || (c >= 0x202A && c < 0x202F) || (c >= 0x2066 && c < 0x2070) ||
         (c >= 0xD800 && c < 0xE000) || (c >= 0xFB1D && c < 0xFE00) || (c >= 0xFE20 && c < 0xFE30) ||
         (c >= 0xFE70 && c < 0xFF00) || c >= 0xFFF0;
}


// Glyph metrics are whole 64ths of a pixel (Qt's fixed point); anything
// finer is taken up to the next 64th.
int In64ths(qreal pixels) { return qCeil(pixels * 64); }

int WholePixels(long long in64ths) { return static_cast<int>((in64ths + 63) / 64); }

}  // namespace

TextWidthBound::TextWidthBound(const QFont& font) : font_(font), metrics_(font), near_(kNearEnd), cp1251_(256) {}

const TextWidthBound::Glyph& TextWidthBound::GlyphOf(char16_t c) {
  Glyph& glyph = c < kNearEnd ? near_[c] : far_[c];
  if (glyph.advance < 0) {
    const QChar ch(c);
    // What the glyph's ink reaches beyond its advance on either side.
    glyph = {In64ths(metrics_.horizontalAdvance(ch)), In64ths(std::max<qreal>(0, -metrics_.leftBearing(ch))),
             In64ths(std::max<qreal>(0, -metrics_.rightBearing(ch))), NeedsShaping(c)};
  }
  return glyph;
}

int TextWidthBound::Of(QStringView text) {
  if (text.isEmpty()) return 0;
  long long width = 0;
  for (QChar c : text) {
    const Glyph& glyph = GlyphOf(c.unicode());
    if (glyph.shaped) return QFontMetrics(font_).boundingRect(text.toString()).width();
    width += glyph.advance;
  }
  width += GlyphOf(text.front().unicode()).left + GlyphOf(text.back().unicode()).right;
  return WholePixels(width) + 1;
}

int TextWidthBound::OfCp1251(std::string_view bytes) {
  if (bytes.empty()) return 0;
  long long width = 0;
  for (char c : bytes) {
    Glyph& glyph = cp1251_[static_cast<unsigned char>(c)];
    if (glyph.advance < 0) [[unlikely]]
      glyph = GlyphOf(Cp1251ToUtf16(static_cast<unsigned char>(c)));
    if (glyph.shaped) return Of(Cp1251ToQString(bytes));
    width += glyph.advance;
  }
  // Both looked up above.
  width += cp1251_[static_cast<unsigned char>(bytes.front())].left +
           cp1251_[static_cast<unsigned char>(bytes.back())].right;
  return WholePixels(width) + 1;
}

TextWidthBound& TextWidthBound::For(const QFont& font) {
  static QHash<QString, std::shared_ptr<TextWidthBound>> bounds;
  std::shared_ptr<TextWidthBound>& bound = bounds[font.key()];
  if (!bound) bound = std::make_shared<TextWidthBound>(font);
  return *bound;
}

}  // namespace platform::detail
