/*
 * Asks the kernel how much of a dialog's backing store is already in memory right after the dialog
 * is created. Residency is counted page by page over the image's pixels, and all pages must be
 * present before any event is handled.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QImage>
#include <vector>

#include "gui_test.h"
#include "platform/dialog_widget.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::GuiTest;
using platform_test::RecordingDialog;

namespace {

class BackingStorePagesTest : public GuiTest {};

// The pages of image in memory, and all of them.
std::pair<size_t, size_t> ResidentPages(const QImage& image) {
  const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
  // mincore demands a page-aligned start, so the address is rounded down: 0x1010 becomes 0x1000
  // with 4096-byte pages.
  const auto begin = uintptr_t(image.constBits()) & ~(page - 1);
  const auto end = uintptr_t(image.constBits()) + uintptr_t(image.sizeInBytes());
  // Rounds up so that a partly used last page counts: 0x1000 to 0x3001 is three pages.
  std::vector<unsigned char> in((end - begin + page - 1) / page);
  // A failed query reports zero resident pages, so the caller's comparison fails instead of
  // passing.
  if (mincore(reinterpret_cast<void*>(begin), end - begin, in.data()) != 0) return {0, in.size()};
  size_t resident = 0;
  // Only the low bit of each byte tells residency.
  for (unsigned char c : in) resident += c & 1;
  return {resident, in.size()};
}

TEST_F(BackingStorePagesTest, AShownDialogHasEveryPageOfItsBackingStoreBeforeItsFirstPaint) {
  RecordingDialog dialog(Dialog(9210, "Окно", {Static("Строка"), Edit(1001)}).Size(200, 150));
  ASSERT_TRUE(dialog.Create());  // shown; no event has been handled since
  QWidget* window = dialog.GetWidget();
  QBackingStore* store = window->backingStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->size(), window->size());
  QPaintDevice* device = store->paintDevice();
  ASSERT_NE(device, nullptr);
  // The cast to QImage below is valid only for this device type.
  ASSERT_EQ(device->devType(), QInternal::Image);
  const auto [resident, pages] = ResidentPages(*static_cast<QImage*>(device));
  // Keeps the equality from holding trivially on an empty or tiny image.
  EXPECT_GT(pages, 10u);
  EXPECT_EQ(resident, pages);
}

}  // namespace
