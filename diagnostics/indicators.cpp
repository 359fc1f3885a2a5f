/*
 * Paints bars, lamps and battery gauges from small state values, and keeps the latest state of
 * each control by its id. An Add call stores the start state and installs a painter that looks its
 * id up in the shared map at each paint; a Set call changes the map and then invalidates the
 * control. Add must therefore come first, as it also sets the dialog that Repaint uses, and one
 * panel serves one dialog. Nothing is locked.
 */
#include "diagnostics/indicators.h"

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <algorithm>

#include "platform/appearance.h"
#include "platform/controls.h"

namespace qv {

using platform::COLORREF;
using platform::HWND;

namespace {

QColor ToQColor(COLORREF c) {
  return QColor(int(platform::GetRValue(c)), int(platform::GetGValue(c)), int(platform::GetBValue(c)));
}

QColor LampColour(int state) {
  switch (state) {
    case kLampOff: return ToQColor(kGrey);
    case kLampOn: return ToQColor(kGreen);
    case kLampFault: return ToQColor(kRed);
    case kLampBroken: return ToQColor(kLightGrey);
    // Values 0 to 3 are taken as states before this point, so black, which is 0 as a colour, draws
    // as the grey lamp.
    default: return ToQColor(COLORREF(state));
  }
}

QColor SegmentColour(bool filled, int colourIndex) {
  if (!filled) return ToQColor(kGrey);
  if (colourIndex == 0) return ToQColor(kRed);
  if (colourIndex == 1) return ToQColor(kAmber);
  return ToQColor(kGreen);
}

// The button face of the widget a painter draws on.
QColor ButtonFaceOf(const QPainter& p) {
  // The cast gives null when the painter draws on something other than a widget, such as an image;
  // light grey then stands in.
  const auto* w = dynamic_cast<const QWidget*>(p.device());
  return w ? w->palette().color(QPalette::Button) : QColor(Qt::lightGray);
}

template <class State>
State Find(const std::map<int, State>& states, int id, State fallback) {
  // find inserts nothing, unlike operator[], so painting or reading an unknown id leaves the map
  // unchanged.
  auto it = states.find(id);
  return it == states.end() ? fallback : it->second;
}

}  // namespace

void DrawLevelBar(QPainter& p, const QRect& area, const BarState& bar, const QColor& buttonFace) {
  const bool none = bar.channel == kBarChannelNone;
  p.fillRect(area, none ? buttonFace : ToQColor(kGrey));
  if (none) return;
  const int value = std::max(bar.value, 0);
  // The shade grows with the value: 0 gives 127, 100 gives 177 and 255 gives 254. From 258 on it
  // wraps round to 0.
  const int intensity = (value / 2 + 127) % 256;
  const QColor fill(bar.channel == 0 ? intensity : 0, bar.channel == 1 ? intensity : 0,
                    bar.channel == 2 ? intensity : 0);
  // Halving and doubling rounds the value down to even, so a full 255 on a width of 100 fills 99
  // pixels. A value of 300 would give 117 and is cut to the width.
  const int filled = std::min(area.width(), int(int64_t(area.width()) * (2 * (value / 2)) / 255));
  p.fillRect(QRect(area.left(), area.top(), filled, area.height()), fill);
}

void DrawLed(QPainter& p, const QRect& area, int state) {
  const int size = std::min(area.width(), area.height());
  if (size <= 2) return;
  // The lamp sits in the top left corner of its area, not the centre; the pixel taken off leaves
  // room for the outline.
  const QRect square(area.left(), area.top(), size - 1, size - 1);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(LampColour(state));
  p.drawEllipse(square);
  if (state == kLampBroken) {
    // The cross is laid out on a 20-pixel lamp and scaled: at size 40, k is 2 and the first stroke
    // runs from 6,6 to 34,34.
    const double k = size / 20.0;
    const QPointF o(area.left(), area.top());
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.drawLine(o + QPointF(3 * k, 3 * k), o + QPointF(17 * k, 17 * k));
    p.drawLine(o + QPointF(3 * k, 16 * k), o + QPointF(16 * k, 3 * k));
  }
  p.restore();
}

namespace {

// The limits must ascend, as the first one above the voltage decides. A voltage equal to a limit
// counts as having reached it, so exactly limits[0] fills one red segment.
GaugeFill FillOn(const BatteryScale& s, float volts) {
  if (volts < s.limits[0]) return {0, 0};
  if (volts < s.limits[1]) return {1, 0};
  if (volts < s.limits[2]) return {2, 1};
  if (volts < s.limits[3]) return {3, 2};
  return {4, 2};
}

}  // namespace

GaugeFill GaugeFillOf(float volts, uint8_t model) { return FillOn(BatteryScaleOf(model), volts); }

GaugeFill GaugeFillOf(const GaugeState& gauge) {
  return FillOn(gauge.singleCell ? SingleCellBatteryScale() : BatteryScaleOf(gauge.model), gauge.volts);
}

void DrawBatteryGauge(QPainter& p, const QRect& area, const GaugeState& gauge, const QColor& buttonFace) {
  if (gauge.hidden) return;
  const GaugeFill fill = GaugeFillOf(gauge);
  // Whole-pixel division can leave a strip at the right unpainted: a width of 43 gives steps of
  // 10, each with a gap of 1, and the last 3 pixels stay as they were.
  const int step = area.width() / 4;
  const int gap = std::max(1, step / 7);
  for (int segment = 0; segment < 4; ++segment) {
    const int right = area.left() + step * (segment + 1);
    p.fillRect(QRect(right - step, area.top(), step - gap, area.height()),
               SegmentColour(segment < fill.segments, fill.colourIndex));
    p.fillRect(QRect(right - gap, area.top(), gap, area.height()), buttonFace);
  }
}

void IndicatorPanel::AddBar(HWND dialog, int id, BarState start) {
  dialog_ = dialog;
  (*bars_)[id] = start;
  platform::SetDlgItemPaint(dialog, id, [bars = bars_, id](QPainter& p, const QRect& r) {
    DrawLevelBar(p, r, Find(*bars, id, BarState{}), ButtonFaceOf(p));
  });
}

void IndicatorPanel::AddLamp(HWND dialog, int id, int start) {
  dialog_ = dialog;
  (*lamps_)[id] = start;
  platform::SetDlgItemPaint(dialog, id,
                            [lamps = lamps_, id](QPainter& p, const QRect& r) { DrawLed(p, r, Find(*lamps, id, 0)); });
}

void IndicatorPanel::AddGauge(HWND dialog, int id, GaugeState start) {
  dialog_ = dialog;
  (*gauges_)[id] = start;
  platform::SetDlgItemPaint(dialog, id, [gauges = gauges_, id](QPainter& p, const QRect& r) {
    DrawBatteryGauge(p, r, Find(*gauges, id, GaugeState{}), ButtonFaceOf(p));
  });
}

void IndicatorPanel::SetBar(int id, BarState state) {
  // An id without an entry gets a default one here, so setting it to value 0 on channel 0 counts
  // as no change and repaints nothing.
  BarState& held = (*bars_)[id];
  if (held.value == state.value && held.channel == state.channel) return;
  held = state;
  Repaint(id);
}

void IndicatorPanel::SetLamp(int id, int state) {
  int& held = (*lamps_)[id];
  if (held == state) return;
  held = state;
  Repaint(id);
}

void IndicatorPanel::SetGauge(int id, GaugeState state) {
  GaugeState& held = (*gauges_)[id];
  // Each field of GaugeState has to be compared here; one left out could change without the gauge
  // being stored or repainted.
  if (held.volts == state.volts && held.model == state.model && held.hidden == state.hidden &&
      held.singleCell == state.singleCell)
    return;
  held = state;
  Repaint(id);
}

BarState IndicatorPanel::Bar(int id) const { return Find(*bars_, id, BarState{}); }
int IndicatorPanel::Lamp(int id) const { return Find(*lamps_, id, 0); }
GaugeState IndicatorPanel::Gauge(int id) const { return Find(*gauges_, id, GaugeState{}); }

void IndicatorPanel::Repaint(int id) const { platform::InvalidateRect(platform::GetDlgItem(dialog_, id)); }

}  // namespace qv
