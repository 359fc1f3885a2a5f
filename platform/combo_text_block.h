// Combo item texts in one block, made once and shared by every combo they
// are put in: read from any thread, no object per text. Texts in
// Windows-1251 are kept as their bytes and converted when asked for. The
// widths worked out for a font are kept for the next combo (GUI thread
// only).
#pragma once
#include <QHash>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

class TextWidthBound;

class ComboTextBlock {
 public:
  ComboTextBlock() = default;
  explicit ComboTextBlock(std::vector<QString> texts);
  explicit ComboTextBlock(const std::vector<std::string_view>& cp1251Texts);

  qsizetype Size() const { return static_cast<qsizetype>(texts_.empty() ? ends_.size() : texts_.size()); }
  QString At(qsizetype i) const;

  // The widest bound of the texts in the bound's font (GUI thread).
  int WidestBound(TextWidthBound& bound, const QString& fontKey) const;

 private:
  std::vector<QString> texts_;
  std::string bytes_;  // Windows-1251, when texts_ is empty
  std::vector<size_t> ends_;
  mutable QHash<QString, int> widest_;
};

}  // namespace platform::detail
