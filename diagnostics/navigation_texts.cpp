/*
 * Writes the position, motion and time of a view into the batch and returns two colour codes for
 * the caller to apply. The bits of navFlags choose both the wording and the codes, so text and
 * colour agree.
 */
#include "diagnostics/navigation_texts.h"

#include <cmath>

#include "common/format_std_string.h"
#include "diagnostics/display_batch.h"
#include "diagnostics/status_bit.h"
#include "resources/status_display_ids.h"

namespace qv {

NavigationColours ShowNavigationTexts(DisplayBatch& batch, const HwView& v, DifferentialFix differential) {
  using namespace resources::status_display;
  // The sign picks the hemisphere and only the magnitude is printed: -33.5 gives 33.50000 with the
  // southern mark, and zero counts as north.
  batch.Text(kLatitudeText, FormatStdString(v.latitude < 0 ? "%0.5f ЮШ" : "%0.5f СШ", std::fabs(v.latitude)));
  batch.Text(kLongitudeText, FormatStdString(v.longitude < 0 ? "%0.5f ЗД" : "%0.5f ВД", std::fabs(v.longitude)));
  batch.Text(kSpeedText, FormatStdString("%0.02f км/ч", (v.speedKnots + v.speedTenths / 10.0) / 1.853));
  batch.Text(kCourseText, FormatStdString("%i градусов", v.course));
  const bool fresh = StatusBit(v.navFlags, 2);
  batch.Text(kFixAgeText, fresh ? "свежие" : "cтарые");
  NavigationColours colours{fresh ? 1 : 0, 0};
  if (StatusBit(v.navFlags, 3)) {
    // DGPS needs three things: the 3D bit tested above, a caller that wants it shown, and bit 4.
    const bool dgps = differential == DifferentialFix::kShown && StatusBit(v.navFlags, 4);
    batch.Text(kFixModeText, dgps ? "DGPS" : "3D");
  } else {
    batch.Text(kFixModeText, "2D");
    // Only a fresh fix drops to 2 for being 2D; an old one stays at 0.
    if (colours.navColour == 1) colours.navColour = 2;
  }
  batch.Text(kTimeText, FormatStdString("%02i:%02i:%02i", v.navTime.Hour, v.navTime.Minute, v.navTime.Second));
  batch.Text(kDateText, FormatStdString("%02i.%02i.%04i", v.navTime.Day, v.navTime.Month, v.navTime.Year));
  batch.Text(kAltitudeText, FormatStdString("%i метров", v.altitude));
  const bool receiverTime = StatusBit(v.navFlags, 1);
  batch.Text(kTimeSourceText, receiverTime ? "время GPS" : "внутренний таймер");
  colours.timeSource = receiverTime ? 1 : 0;
  return colours;
}

}  // namespace qv
