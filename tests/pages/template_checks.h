// What the template tests of the pages share: a control of a template by id,
// every text of a template, and the checks that a page's template is found
// under its id with its size or with its page class.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/page_factory.h"
#include "platform/dialog_template.h"

namespace pages_test {

// A template's control of id, or null.
inline const platform::ControlTemplate* TemplateControl(const platform::DialogTemplate& tpl, int id) {
  for (const platform::ControlTemplate* c : platform::ControlsOf(tpl))
    if (c->id == id) return c;
  return nullptr;
}

// The id of every control of a template, in order.
inline std::vector<int> IdsOf(const platform::DialogTemplate& tpl) {
  std::vector<int> ids;
  for (const platform::ControlTemplate* c : platform::ControlsOf(tpl)) ids.push_back(c->id);
  return ids;
}

// Every text of a template (controls with and without id), in order.
inline std::vector<std::string> TextsOf(const platform::DialogTemplate& tpl) {
  std::vector<std::string> texts;
  std::function<void(const std::vector<platform::ControlTemplate>&)> walk =
      [&](const std::vector<platform::ControlTemplate>& list) {
        for (const platform::ControlTemplate& c : list) {
          if (!c.text.empty()) texts.push_back(c.text);
          walk(c.children);
        }
      };
  walk(tpl.controls);
  return texts;
}

// tpl is the page template found under id: a child of width by height.
inline void ExpectChildDialog(const platform::DialogTemplate& tpl, int id, int width, int height) {
  EXPECT_EQ(qv::FindPageTemplate(id), &tpl) << id;
  EXPECT_EQ(tpl.width, width) << id;
  EXPECT_EQ(tpl.height, height) << id;
  EXPECT_TRUE(tpl.style & platform::dialog_style::Child) << id;
}

// tpl is the page template found under id, the one page class P makes, under
// its tab title.
template <class P>
void ExpectPageDialog(const platform::DialogTemplate& tpl, int id, const char* title) {
  EXPECT_EQ(qv::FindPageTemplate(id), &tpl) << id;
  EXPECT_EQ(P::kDialogId, id);
  EXPECT_STREQ(P::kTabTitle, title);
}

}  // namespace pages_test
