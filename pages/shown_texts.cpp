/*
 * Keeps, per control id and under a mutex, the text an edit gave back after it was set, so that
 * Edited compares two texts read the same way.
 */
#include "pages/shown_texts.h"

#include "platform/controls.h"

namespace qv {

void ShownTexts::Show(HWND page, int id, const std::string& text) {
  platform::SetDlgItemText(page, id, text);
  const std::string held = platform::GetDlgItemText(page, id);
  std::lock_guard<std::mutex> lock(lock_);
  shown_[id] = held;
}

bool ShownTexts::Edited(HWND page, int id) const {
  const std::string held = platform::GetDlgItemText(page, id);
  std::lock_guard<std::mutex> lock(lock_);
  const auto it = shown_.find(id);
  return it == shown_.end() || it->second != held;
}

}  // namespace qv
