// Combo item texts converted once and shared by every combo they are put in
// (the provider list of several pages), from any thread.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

class ComboTexts {
 public:
  ComboTexts();
  explicit ComboTexts(const std::vector<std::string>& utf8Texts);
  // Texts in Windows-1251 (the provider names of a file).
  static ComboTexts FromCp1251(const std::vector<std::string_view>& cp1251Texts);

  struct Held;  // the converted texts
  const Held& Texts() const { return *held_; }

 private:
  std::shared_ptr<const Held> held_;
};

// Appends the texts to every combo of ids and leaves them without a selection.
void ComboAppendItems(HWND dialog, std::initializer_list<int> ids, const ComboTexts& texts);

}  // namespace platform
