// What the five GSM pages share: the default profile survives an unchanged
// save on each, and a load from a worker thread (as after a read) shows the
// same as one from the window thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/profile_defaults.h"
#include "page_fixture.h"
#include "pages/all_pages.h"
#include "platform/wait.h"

namespace qv {
namespace {

template <class P>
class GsmPages : public pages_test::PageTest<P> {};

using PageClasses =
    ::testing::Types<CQV3Tab5_Sound, CQV3Tab6_InConfig, CQV3Tab7_RFID, CQV3Tab8InCondition, CQV3Tab_GSM>;
TYPED_TEST_SUITE(GsmPages, PageClasses);

TYPED_TEST(GsmPages, TheDefaultProfileSurvivesAnUnchangedSave) {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  QVDRV_Profile_t saved{};
  ASSERT_TRUE(this->LoadSave(p, saved));
  std::vector<size_t> expected;
  if (TypeParam::kDialogId == 187) expected = {offsetof(QVDRV_Profile_t, AudioAux)};  // the second volume copy
  EXPECT_EQ(pages_test::DifferentBytes(p, saved), expected);
}

TYPED_TEST(GsmPages, ALoadFromAWorkerThreadShowsWhatTheWindowThreadsDoes) {
  const QVDRV_Profile_t a = pages_test::SeededProfile(11);
  const QVDRV_Profile_t b = pages_test::SeededProfile(12);
  this->page.LoadFromProfile(a);
  QVDRV_Profile_t fromGui = b;
  this->page.SaveToProfile(fromGui);

  this->page.LoadFromProfile(b);  // something else first
  std::atomic<bool> done{false};
  std::thread worker([&] {
    this->page.LoadFromProfile(a);
    done = true;
  });
  EXPECT_TRUE(platform::WaitUntil([&] { return done.load(); }, 10000));
  worker.join();
  QVDRV_Profile_t fromWorker = b;
  this->page.SaveToProfile(fromWorker);
  EXPECT_TRUE(pages_test::SameBytes(fromGui, fromWorker));
  // Every message reached NotifyWnd on the window thread.
  for (const auto& r : this->notify.Records()) EXPECT_TRUE(r.on_gui_thread);
}

}  // namespace
}  // namespace qv
