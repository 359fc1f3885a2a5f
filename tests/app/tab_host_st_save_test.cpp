// The ST model's pages in the tab host: a load, the tab switches that hand
// the names round, and an unchanged save leave every field the ST pages own
// as the profile held it, whatever its bytes.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/tab_host.h"
#include "common/st_names_record.h"
#include "engine/profile.h"
#include "pages/raw_profile.h"
#include "platform/application.h"
#include "platform/dialog.h"

namespace qv {
namespace {

using namespace platform;

// Profile byte ranges of the ST pages' fields (ZeroSpeed, set on purpose,
// left out).
struct Range {
  size_t at, width;
};
const std::vector<Range> kStPageFields = {
    {244, 12},                                                       // input words 244, 248, 252
    {offsetof(QVDRV_Profile_t, RecDistance), 8},                     // RecDistance .. CounterDelta
    {offsetof(QVDRV_Profile_t, CourseDelta), 5},                     // CourseDelta, SpeedDelta, AnDelta
    {offsetof(QVDRV_Profile_t, Flags372), 24},                       // Flags372 .. Flags392
    {offsetof(QVDRV_Profile_t, StRules), 176 + 128 + 96 + 80 + 64},  // the four tables and the phones
};

constexpr int kStPageBits = 2 | 64 | 1024 | 2048 | 4096;


TEST(TabHostStPages, AnUnchangedSaveKeepsEveryFieldTheStPagesOwn) {
  EnsureApplication();
  CDialog main(tpl::Dialog(9400, "", {tpl::Tab(1000).Expand()}).Style(dialog_style::Resizable));
  ASSERT_TRUE(main.Create());
  {
    CQVTabCtrl host;
    ASSERT_TRUE(host.CreatePages(main.GetSafeHwnd()));
    host.SetModel(ModelKind::kSt, 0);
    for (uint32_t seed : pages_test::kRawSeeds) {
      const QVDRV_Profile_t in = pages_test::RawProfile(seed);
      ASSERT_TRUE(host.LoadPages(in));
      host.LoadStNames(StNamesRecord());
      host.ShowPage(9);   // the rules, after the names went round
      host.ShowPage(11);  // the events
      QVDRV_Profile_t out = in;
      EXPECT_EQ(host.SavePages(out) & kStPageBits, 0) << seed;
      const auto* a = reinterpret_cast<const uint8_t*>(&in);
      const auto* b = reinterpret_cast<const uint8_t*>(&out);
      for (const Range& r : kStPageFields)
        for (size_t i = r.at; i < r.at + r.width; ++i) EXPECT_EQ(b[i], a[i]) << seed << " byte " << i;
    }
  }
  main.DestroyWindow();
}

}  // namespace
}  // namespace qv
