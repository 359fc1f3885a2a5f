// Shared fixtures of the page tests: the application and a page whose size,
// save result and calls the test chooses.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pages/page.h"
#include "pages/page_factory.h"
#include "platform/application.h"
#include "platform/dialog_template.h"

namespace pages_test {

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
};

// A child page with a fixed size in dialog units that logs its loads and
// saves into a shared list and refuses its save when told to.
class TestPage : public qv::CQvPage {
 public:
  TestPage(int dialogId, std::vector<int>* log, bool failSave)
      : CQvPage(dialogId, {}), log_(log), failSave_(failSave) {}
  // A page of its own size in dialog units.
  TestPage(int dialogId, int width, int height)
      : CQvPage(platform::tpl::Dialog(dialogId, "", {}).Style(platform::dialog_style::Child).Size(width, height), {}),
        log_(nullptr),
        failSave_(false) {}

  bool LoadFromProfile(const qv::QVDRV_Profile_t&) override {
    if (log_) log_->push_back(DialogId());
    return true;
  }
  bool SaveToProfile(qv::QVDRV_Profile_t&) override {
    if (log_) log_->push_back(DialogId());
    return !failSave_;
  }

 private:
  std::vector<int>* log_;
  bool failSave_;
};

}  // namespace pages_test
