#include "platform/text_width_bound.h"

#include <QFontMetrics>
#include <QtMath>
#include <algorithm>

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
}  // namespace

TextWidthBound::TextWidthBound(const QFont& font) : font_(font), metrics_(font), near_(kNearEnd) {}

const TextWidthBound::Glyph& TextWidthBound::GlyphOf(char16_t c) {
  Glyph& glyph = c < kNearEnd ? near_[c] : far_[c];
  if (glyph.advance < 0) {
    const QChar ch(c);
    // What the glyph's ink reaches beyond its advance on either side.
    glyph = {metrics_.horizontalAdvance(ch), std::max<qreal>(0, -metrics_.leftBearing(ch)),
             std::max<qreal>(0, -metrics_.rightBearing(ch)), NeedsShaping(c)};
  }
  return glyph;
}

int TextWidthBound::Of(const QString& text) {
  if (text.isEmpty()) return 0;
  qreal width = 0;
  for (QChar c : text) {
    const Glyph& glyph = GlyphOf(c.unicode());
    if (glyph.shaped) return QFontMetrics(font_).boundingRect(text).width();
    width += glyph.advance;
  }
  width += GlyphOf(text.front().unicode()).left + GlyphOf(text.back().unicode()).right;
  return qCeil(width) + 1;
}

TextWidthBound& TextWidthBound::For(const QFont& font) {
  static QHash<QString, std::shared_ptr<TextWidthBound>> bounds;
  std::shared_ptr<TextWidthBound>& bound = bounds[font.key()];
  if (!bound) bound = std::make_shared<TextWidthBound>(font);
  return *bound;
}

}  // namespace platform::detail
