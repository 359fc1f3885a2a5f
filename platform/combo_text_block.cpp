/*
 * Holds the texts either as QStrings or as one run of Windows-1251 bytes with the end offset of
 * each; an empty texts_ selects the second form. The texts are fixed at construction, and only the
 * width cache changes later.
 */
#include "platform/combo_text_block.h"

#include <algorithm>
#include <cstring>

#include "platform/qt_strings.h"
#include "platform/text_width_bound.h"

namespace platform::detail {

ComboTextBlock::ComboTextBlock(std::vector<QString> texts) : texts_(std::move(texts)) {}

ComboTextBlock::ComboTextBlock(const std::vector<std::string_view>& cp1251Texts) {
  size_t size = 0;
  for (std::string_view text : cp1251Texts) size += text.size();
  // Sized in full before copying, so out stays valid throughout the loop.
  bytes_.resize(size);
  ends_.reserve(cp1251Texts.size());
  char* out = bytes_.data();
  for (std::string_view text : cp1251Texts) {
    // An empty view may have a null pointer, which memcpy must not get even for zero bytes.
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    out += text.size();
    ends_.push_back(size_t(out - bytes_.data()));
  }
}

QString ComboTextBlock::At(qsizetype i) const {
  if (!texts_.empty()) return texts_[static_cast<size_t>(i)];
  // Texts of 2, 0 and 3 bytes have ends 2, 2 and 5: text 1 is empty, and text 2 spans bytes 2 to
  // 5.
  const size_t from = i > 0 ? ends_[static_cast<size_t>(i - 1)] : 0;
  return Cp1251ToQString(std::string_view(bytes_).substr(from, ends_[static_cast<size_t>(i)] - from));
}

int ComboTextBlock::WidestBound(TextWidthBound& bound, const QString& fontKey) const {
  auto known = widest_.constFind(fontKey);
  if (known != widest_.constEnd()) return *known;
  int widest = 0;
  if (texts_.empty()) {
    size_t from = 0;
    for (const size_t to : ends_) {
      widest = std::max(widest, bound.OfCp1251(std::string_view(bytes_).substr(from, to - from)));
      from = to;
    }
  } else {
    for (const QString& text : texts_) widest = std::max(widest, bound.Of(text));
  }
  widest_.insert(fontKey, widest);
  return widest;
}

}  // namespace platform::detail
