// The drawn indicators of the diagnostics dialogs: level bars, round lamps
// and the four-segment battery gauge. Each owner-drawn static keeps the last
// state it was given and paints it on the window thread whenever it is
// repainted.
#pragma once
#include <map>
#include <memory>

#include "diagnostics/status_colours.h"
#include "platform/win_types.h"

class QPainter;
class QRect;
class QColor;

namespace qv {

// Bar channels 0..2 fill red, green or blue on grey; channel 3 draws the
// button face only (a bar without data).
inline constexpr int kBarChannelNone = 3;

struct BarState {
  int value = 0;
  int channel = 0;
};

// Lamp states: 0 grey, 1 green, 2 red, 3 light grey with a red cross; any
// other value is the colour itself.
inline constexpr int kLampOff = 0;
inline constexpr int kLampOn = 1;
inline constexpr int kLampFault = 2;
inline constexpr int kLampBroken = 3;

struct GaugeState {
  float volts = 0;
  uint8_t model = 0;
  bool hidden = false;      // variantFlagA set: nothing is drawn
  bool singleCell = false;  // the single-cell scale whatever the model
};

// Painting, also used by tests: the rectangle is the static's own area.
void DrawLevelBar(QPainter& p, const QRect& area, const BarState& bar, const QColor& buttonFace);
void DrawLed(QPainter& p, const QRect& area, int state);
void DrawBatteryGauge(QPainter& p, const QRect& area, const GaugeState& gauge, const QColor& buttonFace);
// Segments filled (0..4) and the colour index (0 red, 1 amber, 2 green) of a voltage.
struct GaugeFill {
  int segments;
  int colourIndex;
};
GaugeFill GaugeFillOf(float volts, uint8_t model);
GaugeFill GaugeFillOf(const GaugeState& gauge);

// The indicators of one dialog. Lives on the window thread: Set* and the
// painting run there only.
class IndicatorPanel {
 public:
  // Installs the painters of the statics; each starts in its given state.
  void AddBar(platform::HWND dialog, int id, BarState start);
  void AddLamp(platform::HWND dialog, int id, int start);
  void AddGauge(platform::HWND dialog, int id, GaugeState start);

  // Stores the state and repaints the static when it changed.
  void SetBar(int id, BarState state);
  void SetLamp(int id, int state);
  void SetGauge(int id, GaugeState state);

  BarState Bar(int id) const;
  int Lamp(int id) const;
  GaugeState Gauge(int id) const;

 private:
  void Repaint(int id) const;

  platform::HWND dialog_{};
  // Shared with the painters, which may outlive a moved panel.
  std::shared_ptr<std::map<int, BarState>> bars_ = std::make_shared<std::map<int, BarState>>();
  std::shared_ptr<std::map<int, int>> lamps_ = std::make_shared<std::map<int, int>>();
  std::shared_ptr<std::map<int, GaugeState>> gauges_ = std::make_shared<std::map<int, GaugeState>>();
};

}  // namespace qv
