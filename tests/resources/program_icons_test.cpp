// The icons the pages and diagnostics name: each is drawn, and the forms a
// page switches between can be told apart.
#include <gtest/gtest.h>
#include <QIcon>
#include <QImage>

#include <map>

#include "platform/application.h"
#include "platform/icons.h"
#include "resources/main_resources.h"

namespace {

using namespace resources;

// An icon with nothing to draw gives a null pixmap and so a null image, which the first test
// asserts against.
QImage ImageOf(int id) { return platform::LoadIcon(id).pixmap(32, 32).toImage(); }

// Each comparison adds 0 or 1. A pixel with alpha 128 is not counted and one with 129 is, so faint
// edges do not make an empty icon look drawn.
int OpaquePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 128;
  }
  return n;
}

// Each image is compared with those stored before it, so the 22 icons make 231 pairs and none is
// compared with itself. An id listed twice would fail as a copy of itself.
TEST(ProgramIconsTest, EveryNamedIconIsDrawnAndDiffersFromTheOthers) {
  platform::EnsureApplication();
  RegisterProgramIcons();
  const int ids[] = {kIconProgram,        kIconSave,         kIconMelodyTest,     kIconFallingOn,
                     kIconRisingOn,       kIconFallingOff,   kIconRisingOff,      kIconPulseRisingOn,
                     kIconPulseRisingOff, kIconEdgeNone,     kIconPulseFallingOn, kIconPulseFallingOff,
                     kIconLock,           kIconDelete,       kIconLampPulseOff,   kIconLampPulseOn,
                     kIconLampSwitchOn,   kIconLinkAnswered, kIconLampSwitchOff,  kIconLampNoData,
                     kIconLinkFailed,     kIconLinkIdle};
  std::map<int, QImage> images;
  for (int id : ids) {
    SCOPED_TRACE(id);
    const QImage image = ImageOf(id);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_GT(OpaquePixels(image), 20);
    // The comparison is by pixel content, so two ids drawn alike fail even though their icons were
    // loaded separately.
    for (const auto& [other, seen] : images) EXPECT_NE(image, seen) << "same as " << other;
    images[id] = image;
  }
  // The numbers the pages and diagnostics use.
  EXPECT_EQ(kIconMelodyTest, 163);
  EXPECT_EQ(kIconFallingOn, 164);
  EXPECT_EQ(kIconRisingOn, 165);
  EXPECT_EQ(kIconFallingOff, 166);
  EXPECT_EQ(kIconRisingOff, 167);
  EXPECT_EQ(kIconPulseRisingOn, 168);
  EXPECT_EQ(kIconPulseRisingOff, 169);
  EXPECT_EQ(kIconPulseFallingOn, 171);
  EXPECT_EQ(kIconPulseFallingOff, 172);
  EXPECT_EQ(kIconLampPulseOff, 175);
  EXPECT_EQ(kIconLampPulseOn, 177);
  EXPECT_EQ(kIconLampSwitchOn, 179);
  EXPECT_EQ(kIconLampSwitchOff, 182);
  EXPECT_EQ(kIconLampNoData, 183);
}

TEST(ProgramIconsTest, LitLampsAreGreenAndUnlitOnesAreNot) {
  platform::EnsureApplication();
  RegisterProgramIcons();
  // The point is 10 pixels left of the centre, on the middle row. All three limits must hold: (0,
  // 200, 0) counts as green, while a light grey (200, 200, 200) does not because its red and blue
  // are too high.
  auto green_at_rim = [](int id) {
    const QColor c = ImageOf(id).pixelColor(6, 16);  // inside the circle, clear of its sign
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
  };
  EXPECT_TRUE(green_at_rim(kIconLampPulseOn));
  EXPECT_TRUE(green_at_rim(kIconLampSwitchOn));
  // An unlit lamp may have any other colour there, or none: a fully transparent pixel has green 0
  // and is not green either.
  EXPECT_FALSE(green_at_rim(kIconLampPulseOff));
  EXPECT_FALSE(green_at_rim(kIconLampSwitchOff));
  EXPECT_EQ(qAlpha(ImageOf(kIconLampNoData).pixel(16, 16)), 0);  // an empty circle
}

}  // namespace
