// Page objects by dialog id, for the scroll frames and the tab host.
#pragma once
#include <functional>
#include <memory>

#include "pages/page.h"

namespace qv {

// The page class of dialogId with the given parent; null for an unknown id.
std::unique_ptr<CQvPage> CreatePage(int dialogId, HWND parent);

// What the frames and the host use to make their pages (tests pass their own).
using PageFactory = std::function<std::unique_ptr<CQvPage>(int dialogId, HWND parent)>;

}  // namespace qv
