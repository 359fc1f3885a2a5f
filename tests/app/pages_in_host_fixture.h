// The tab host on a bare main dialog with only some of the program's pages
// real and every other page a bare one, so that the bytes compared are
// theirs.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/tab_host.h"
#include "pages/page_factory.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "support/temp_folder.h"

namespace qv::test {

// The bytes of a profile.
inline std::vector<uint8_t> Bytes(const QVDRV_Profile_t& p) {
  const auto* b = reinterpret_cast<const uint8_t*>(&p);
  return {b, b + sizeof p};
}

class SomePagesInTheHost : public ::testing::Test {
 protected:
  // The main dialog's template id and the dialog ids of the real pages.
  SomePagesInTheHost(int mainDialogId, std::vector<int> realPages)
      : main_{platform::tpl::Dialog(mainDialogId, "", {platform::tpl::Tab(1000).Expand()})
                  .Style(platform::dialog_style::Resizable)},
        realPages_(std::move(realPages)) {}
  void SetUp() override {
    platform::EnsureApplication();
    setenv("QV_PROGRAM_DIR", folder_.Path().c_str(), 1);
    ASSERT_TRUE(main_.Create());
    host_ = std::make_unique<CQVTabCtrl>(
        [real = realPages_](int id, platform::HWND parent) -> std::unique_ptr<CQvPage> {
          if (std::find(real.begin(), real.end(), id) != real.end()) return CreatePage(id, parent);
          return std::make_unique<CQvPage>(id, parent);
        });
    ASSERT_TRUE(host_->CreatePages(main_.GetSafeHwnd()));
  }
  void TearDown() override {
    host_.reset();
    main_.DestroyWindow();
    unsetenv("QV_PROGRAM_DIR");
  }

  // A profile loaded into the pages of a kind and saved unchanged gives
  // back the bytes of normalised.
  void ExpectUnchangedSave(int kind, const QVDRV_Profile_t& in, const QVDRV_Profile_t& normalised) {
    host_->SetModel(ModelKind{kind}, 0);
    EXPECT_TRUE(host_->LoadPages(in));
    QVDRV_Profile_t out = in;
    EXPECT_EQ(host_->SavePages(out), 0);
    EXPECT_EQ(Bytes(out), Bytes(normalised));
  }

  TempFolder folder_;
  platform::CDialog main_;
  std::unique_ptr<CQVTabCtrl> host_;

 private:
  std::vector<int> realPages_;
};

}  // namespace qv::test
