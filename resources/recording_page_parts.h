// Parts that the two "Регистратор" templates share.
#pragma once
#include <string>
#include <vector>

#include "resources/main_resources.h"
#include "resources/recording_pages.h"

namespace resources::recording_page {

// The unit of the course edit, with a Latin c.
inline const std::string kDegreesUnit = std::string("граду") + "c" + "ов";

// Rows of the group "Запись отчетов в память контроллера" before the AN rows.
inline std::vector<platform::ControlTemplate> RecordingRows(const char* counterCaption) {
  using namespace platform::tpl;
  return {
      Row({Check(kSpeedBox, "при изменении скорости на: "), Edit(kSpeedEdit).Number().Width(36), Static("км/час")}),
      Row({Check(kCourseBox, "при изменении курса на: "), Edit(kCourseEdit).Number().Width(36), Static(kDegreesUnit)}),
      Row({Check(kDistanceBox, "не реже, чем: "), Edit(kDistanceEdit).Number().Width(36), Static("метров")}),
      Row({Check(kPeriodBox, "не реже, чем: "), Edit(kPeriodEdit).Number().Width(36), Static("секунд")}),
      Row({Check(kMinIntervalBox, "и не чаще, чем: "), Edit(kMinIntervalEdit).Number().Width(36), Static("секунд")}),
      Row({Check(kCounterBox, counterCaption), Edit(kCounterEdit).Number().Width(36), Static("")}),
  };
}

inline platform::ControlTemplate AnRow(int n) {
  using namespace platform::tpl;
  return Row({Check(kAnBox[n], "AN" + std::to_string(n + 1)), Edit(kAnEdit[n]).Number().Width(36),
              Combo(kAnModeCombo[n], {"порог", "изменение"})});
}

// One input's group: the edge boxes show no caption, their icons are their faces.
inline platform::ControlTemplate InputGroup(int n) {
  using namespace platform::tpl;
  return Group("IN" + std::to_string(n + 1),
               {
                   Row({Check(kRisingBox[n], ""), Icon(kRisingIcon[n], kIconRisingOff).Notify()}),
                   Row({Check(kFallingBox[n], ""), Icon(kFallingIcon[n], kIconFallingOff).Notify()}),
               });
}

inline std::vector<platform::ControlTemplate> EdgeRows(int inputs) {
  using namespace platform::tpl;
  std::vector<platform::ControlTemplate> groups;
  for (int n = 0; n < inputs; ++n) groups.push_back(InputGroup(n));
  groups.push_back(Stretch());
  return {Static("При изменении состояния входов:"), Row(groups)};
}

}  // namespace resources::recording_page
