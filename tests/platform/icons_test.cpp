#include "platform/icons.h"

#include <gtest/gtest.h>
#include <QPixmap>

#include "platform/application.h"

namespace platform {
namespace {

QIcon Square(Qt::GlobalColor color) {
  QPixmap pixmap(8, 8);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// An icon with a maker is drawn when first loaded, once; one registered
// afterwards replaces it.
TEST(Icons, AMakersIconIsDrawnWhenFirstLoadedAndOnce) {
  EnsureApplication();
  constexpr int kId = 0x7F01;
  int made = 0;
  RegisterIconMaker(kId, [&made] {
    ++made;
    return Square(Qt::red);
  });
  EXPECT_EQ(made, 0);
  const QIcon first = LoadIcon(kId);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::red));
  EXPECT_EQ(LoadIcon(kId).cacheKey(), first.cacheKey());
  EXPECT_EQ(made, 1);
  RegisterIcon(kId, Square(Qt::blue));
  EXPECT_EQ(LoadIcon(kId).pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace platform
