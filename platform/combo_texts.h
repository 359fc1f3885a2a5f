// Combo item texts converted once and shared by every combo they are put in
// (the provider list of several pages), from any thread; a combo holds them
// without copying each.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

namespace detail {
class ComboTextBlock;
}

class ComboTexts {
 public:
  ComboTexts();
  explicit ComboTexts(const std::vector<std::string>& utf8Texts);
  // Texts in Windows-1251 (the provider names of a file).
  static ComboTexts FromCp1251(const std::vector<std::string_view>& cp1251Texts);

  const std::shared_ptr<const detail::ComboTextBlock>& Block() const { return block_; }

 private:
  std::shared_ptr<const detail::ComboTextBlock> block_;
};

// Appends the texts to every combo of ids and leaves them without a selection.
void ComboAppendItems(HWND dialog, std::initializer_list<int> ids, const ComboTexts& texts);

}  // namespace platform
