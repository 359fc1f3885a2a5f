// What one step of a diagnostics display does to its dialog: texts, the
// title, visibility, enabled states, icons, check states and indicator
// states, gathered on the worker and applied in one call on the window
// thread. A text that has a colour rule gets its colour as it is written.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/indicators.h"
#include "platform/win_types.h"

namespace qv {

class DisplayBatch {
 public:
  enum class Kind { Text, Title, Show, Enable, EnableWindow, Icon, Check, Bar, Lamp, Gauge, Redraw };
  struct Op {
    Kind kind = Kind::Text;
    int id = 0;
    std::string text;
    int value = 0;
    BarState bar;
    GaugeState gauge;
    platform::HWND window;
  };

  void Text(int id, std::string text) { Add(Kind::Text, id).text = std::move(text); }
  void Title(std::string text) { Add(Kind::Title, 0).text = std::move(text); }
  void Show(int id, bool shown) { Add(Kind::Show, id).value = shown ? 1 : 0; }
  void Enable(int id, bool enabled) { Add(Kind::Enable, id).value = enabled ? 1 : 0; }
  void Icon(int id, int icon) { Add(Kind::Icon, id).value = icon; }
  void Check(int id, bool checked) { Add(Kind::Check, id).value = checked ? 1 : 0; }
  void Bar(int id, int value, int channel) { Add(Kind::Bar, id).bar = BarState{value, channel}; }
  void Lamp(int id, int state) { Add(Kind::Lamp, id).value = state; }
  void Gauge(int id, GaugeState gauge) { Add(Kind::Gauge, id).gauge = gauge; }
  // Repaints the whole dialog.
  void Redraw() { Add(Kind::Redraw, 0); }
  // Enables a window other than the dialog's controls (a page).
  void EnableWindow(platform::HWND window) { Add(Kind::EnableWindow, 0).window = window; }
  void Clear() { ops_.clear(); }

  bool Empty() const { return ops_.empty(); }
  const std::vector<Op>& Ops() const { return ops_; }
  // The last text written to id (the title for 0), if any.
  std::optional<std::string> TextOf(int id) const;

  // The colour a text gets as it is written; none leaves it alone.
  using ColourRule = std::function<std::optional<platform::COLORREF>(int id, const std::string& text)>;
  // Runs the batch on the window thread, in order; the indicators live there.
  void Apply(platform::HWND dialog, IndicatorPanel& indicators, const ColourRule& colour) const;

 private:
  Op& Add(Kind kind, int id) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    op.id = id;
    return op;
  }

  std::vector<Op> ops_;
};

}  // namespace qv
