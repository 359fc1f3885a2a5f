// What a load showed in each text edit of a page. While an edit still shows
// that text the save leaves its stored field as it is, so a value the edit
// cannot show as stored (a character without a form, a PIN or phone number
// with a filler inside) keeps its bytes until the user changes the edit.
#pragma once
#include <map>
#include <mutex>
#include <string>

#include "pages/page_types.h"

namespace qv {

class ShownTexts {
 public:
  // Sets the edit's text and remembers what the edit holds then.
  void Show(HWND page, int id, const std::string& text);
  // True once the edit holds a text other than the one the load showed
  // (always for an edit no load has shown).
  bool Edited(HWND page, int id) const;

 private:
  mutable std::mutex lock_;
  std::map<int, std::string> shown_;
};

}  // namespace qv
