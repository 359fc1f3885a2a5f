/*
 * Replays a recorded list of display changes on the window thread and looks up texts still waiting
 * in it. Operations run in the order they were added, so the last one for a control wins. Applying
 * does not empty the list; the owner clears it.
 */
#include "diagnostics/display_batch.h"

#include "platform/appearance.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"

namespace qv {

using namespace platform;

std::optional<std::string> DisplayBatch::TextOf(int id) const {
  // Searched from the end, so the latest text wins: after Text(5, "a") and Text(5, "b") the result
  // is "b". Id 0 matches titles only.
  for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) {
    if (id == 0 && it->kind == Kind::Title) return it->text;
    if (id != 0 && it->kind == Kind::Text && it->id == id) return it->text;
  }
  return std::nullopt;
}

void DisplayBatch::Apply(HWND dialog, IndicatorPanel& indicators, const ColourRule& colour) const {
  if (ops_.empty()) return;
  RunOnGuiThread([&] {
    for (const Op& op : ops_) {
      switch (op.kind) {
        case Kind::Text:
          SetDlgItemText(dialog, op.id, op.text);
          if (colour) {
            // The rule sees the new text as well as the id, so a colour can depend on the value
            // shown.
            if (const auto c = colour(op.id, op.text)) SetDlgItemTextColor(dialog, op.id, *c);
          }
          break;
        case Kind::Title: SetWindowText(dialog, op.text); break;
        case Kind::Show: ShowWindow(GetDlgItem(dialog, op.id), op.value ? SW_SHOW : SW_HIDE); break;
        // The platform qualifier is needed, because the plain name would find this class's own
        // EnableWindow member.
        case Kind::Enable: platform::EnableWindow(GetDlgItem(dialog, op.id), op.value != 0); break;
        case Kind::EnableWindow: platform::EnableWindow(op.window, true); break;
        case Kind::Icon: SetDlgItemIcon(dialog, op.id, op.value); break;
        case Kind::Check: CheckDlgButton(dialog, op.id, op.value ? BST_CHECKED : BST_UNCHECKED); break;
        case Kind::Bar: indicators.SetBar(op.id, op.bar); break;
        case Kind::Lamp: indicators.SetLamp(op.id, op.value); break;
        case Kind::Gauge: indicators.SetGauge(op.id, op.gauge); break;
        case Kind::Redraw: InvalidateRect(dialog); break;
      }
    }
  });
}

}  // namespace qv
