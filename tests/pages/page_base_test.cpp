/*
 * Checks what the tab pages have in common: the conversion and text helpers, the page factory, and
 * the way a page reports changes to its owner. The helper tests call plain functions and need no
 * window, while those that build pages or dialogs use the PageBaseTest fixture. Both factory tests
 * walk kPageIds, the expected list of pages, and compare it with what the factory creates. The
 * notification test puts a page inside a host dialog and counts the messages arriving at a
 * recording window.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "pages/all_pages.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/page.h"
#include "pages/page_factory.h"
#include "pages/page_helpers.h"
#include "platform/combo.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "resources/dialogs.h"
#include "test_pages.h"

namespace qv {
namespace {

using namespace platform;

// Showing rounds to the nearest km/h, storing truncates. The two therefore do not round-trip: 54
// shows as 100, but typing 100 stores 53, which shows as 98. The two factors differ by only 0.001,
// so among these cases only the stored value 1000 tells them apart, 1852 against 1853.
TEST(PageHelpers, SpeedConversionUsesTheKnotFactorOfEachFamily) {
  struct Case {
    int stored;
    double factor;
    int kmh;
  } cases[] = {
      {0, kKnotKmh, 0},
      {1, kKnotKmh, 2},
      {10, kKnotKmh, 19},
      {54, kKnotKmh, 100},
      {54, kOldestModelKnotKmh, 100},
      {100, kKnotKmh, 185},
      {100, kOldestModelKnotKmh, 185},
      {1000, kKnotKmh, 1852},
      {1000, kOldestModelKnotKmh, 1853},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredSpeedToKmh(c.stored, c.factor), c.kmh) << c.stored;
  EXPECT_EQ(kKnotKmh, 1.852);
  EXPECT_EQ(kOldestModelKnotKmh, 1.853);
  // Typed km/h truncate: 100 / 1.852 = 53.99.
  EXPECT_EQ(KmhToStoredSpeed(100), 53);
  EXPECT_EQ(KmhToStoredSpeed(1852), 1000);
  // 1852 / 1.853 is 999.46, so the other factor loses a unit here.
  EXPECT_EQ(KmhToStoredSpeed(1852, kOldestModelKnotKmh), 999);
  EXPECT_EQ(KmhToStoredSpeed(1), 0);
}

TEST(PageHelpers, EmptyPhonesAndPinsShowThreeDashes) {
  EXPECT_EQ(PhoneOrPinText(""), "---");
  EXPECT_EQ(PhoneOrPinText("79001234567"), "79001234567");
  EXPECT_EQ(kWarningColor, RGB(220, 0, 0));
}

// Leading spaces and one sign are accepted, digits are read up to the first other character, and
// anything without a number is 0. Numbers too large for an int stop at its limits instead of
// wrapping. A space after the sign ends the number, so "- 3" is 0.
TEST(PageHelpers, TypedNumbersFollowTheCConversion) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"123", 123},
      {"12ab34", 12},
      {"  42", 42},
      {"-7x", -7},
      {"+5", 5},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"- 3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber(c.text), c.value) << c.text;
}

class PageBaseTest : public pages_test::GuiTest {};

// The dialog id of every tab page.
constexpr int kPageIds[] = {130, 131, 132, 133, 155, 160, 186, 187, 188, 189, 190, 191, 194, 196,
                            207, 211, 212, 214, 215, 216, 217, 218, 221, 222, 224, 225, 226};

TEST_F(PageBaseTest, PlaceholderPagesCarryTheirIdsAndTitles) {
  EXPECT_EQ(CQV3Tab1_Main::kDialogId, 191);
  EXPECT_STREQ(CQV3Tab1_Main::kTabTitle, "Общие");
  EXPECT_EQ(CQVWifiTab_GSM::kDialogId, 211);
  EXPECT_STREQ(CQVWifiTab_GSM::kTabTitle, "WiFi");
  EXPECT_EQ(CTab3_GSMGPRS::kDialogId, 130);
  EXPECT_STREQ(CTab3_GSMGPRS::kTabTitle, "TCP/IP GPRS");
  for (int id : kPageIds) {
    auto page = CreatePage(id, {});
    ASSERT_NE(page, nullptr) << id;
    EXPECT_EQ(page->DialogId(), id);
    EXPECT_EQ(page->Template().id, id);
    // A page lives inside a host window, so its template needs the child style.
    EXPECT_TRUE(page->Template().style & dialog_style::Child) << id;
  }
  // An id that is not a page gives a null pointer, which callers have to check.
  EXPECT_EQ(CreatePage(209, {}), nullptr);
}

// Each tab page's template is in the factory alone, and its page is built from it.
TEST_F(PageBaseTest, TheFactoryHoldsEveryPageWithItsTemplate) {
  // The order is compared as well, so a new page must be entered in kPageIds at the same place as
  // in the factory.
  EXPECT_EQ(PageIds(), std::vector<int>(std::begin(kPageIds), std::end(kPageIds)));
  for (int id : PageIds()) {
    SCOPED_TRACE(id);
    const DialogTemplate* tpl = FindPageTemplate(id);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->id, id);
    // A page template must not also be in the general dialog table, so that each id has a single
    // source.
    EXPECT_EQ(resources::FindDialog(id), nullptr);
    auto page = CreatePage(id, {});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->DialogId(), id);
    EXPECT_EQ(page->Template().width, tpl->width);
    EXPECT_EQ(page->Template().height, tpl->height);
    EXPECT_EQ(ControlsOf(page->Template()).size(), ControlsOf(*tpl).size());
  }
  EXPECT_EQ(FindPageTemplate(-5), nullptr);
  // The scroll frame is a dialog of the table, no page.
  EXPECT_EQ(FindPageTemplate(209), nullptr);
  EXPECT_NE(resources::FindDialog(209), nullptr);
}

TEST_F(PageBaseTest, AChangeReachesNotifyWndOnceAndEnterEscapeDoNothing) {
  CDialog host(tpl::Dialog(9301, "", {}));
  ASSERT_TRUE(host.Create());
  CQV3Tab_GSM page;
  ASSERT_TRUE(page.Create(host.GetSafeHwnd()));
  // With no window set the call must simply return; the count of one further down shows that
  // nothing was kept for later delivery.
  page.NotifyProfileChanged();  // no NotifyWnd yet: nothing to send to

  RecordingWindow main;
  page.NotifyWnd = main.GetSafeHwnd();
  page.NotifyProfileChanged();
  ASSERT_EQ(main.Count(), 1u);
  const auto record = main.Records()[0];
  EXPECT_EQ(record.msg, WM_QV_PROFILE_CHANGED);
  EXPECT_EQ(record.wParam, 0u);
  EXPECT_EQ(record.lParam, 0);

  // Enter and Escape reach a dialog as the commands IDOK and IDCANCEL. A page that closed on them
  // would vanish from its host, so it must still exist afterwards.
  SendMessage(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  SendMessage(page.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(IsWindow(page.GetSafeHwnd()));
  EXPECT_EQ(main.Count(), 1u);  // the keys sent nothing
  page.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(PageBaseTest, ClearComboSelectionLeavesNoSelection) {
  CDialog dialog(tpl::Dialog(9302, "", {tpl::Combo(1191, {"AN1", "Внешнее питание"})}));
  ASSERT_TRUE(dialog.Create());
  // Selecting an item first makes sure the -1 below comes from the clearing and not from the
  // combo's initial state.
  ComboSetCurSel(dialog.GetSafeHwnd(), 1191, 1);
  ClearComboSelection(dialog.GetSafeHwnd(), 1191);
  EXPECT_EQ(ComboGetCurSel(dialog.GetSafeHwnd(), 1191), -1);
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace qv
