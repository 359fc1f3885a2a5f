// Page objects and their templates by dialog id, for the scroll frames and the
// tab host.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "pages/page.h"
#include "platform/dialog_template.h"

namespace qv {

// The page class of dialogId with the given parent; null for an unknown id.
std::unique_ptr<CQvPage> CreatePage(int dialogId, HWND parent);

// The template of the page dialogId, or null when no page has that id.
const platform::DialogTemplate* FindPageTemplate(int dialogId);
// What makes it, or null.
platform::TemplateMaker PageTemplateMakerOf(int dialogId);

// The id of every page CreatePage makes, ascending.
std::vector<int> PageIds();

// What the frames and the host use to make their pages (tests pass their own).
using PageFactory = std::function<std::unique_ptr<CQvPage>(int dialogId, HWND parent)>;

}  // namespace qv
