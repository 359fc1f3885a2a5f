/*
 * Reduces a batch of display operations to those that alter the dialog. Texts, title, enabled
 * states and icons are compared with the last recorded value, and the record is updated in the
 * same pass. The returned batch must therefore reach the dialog: if it were dropped, later equal
 * values would be filtered out although never shown. Operations keep their order, so "a", "b", "a"
 * for one control all pass.
 */
#include "diagnostics/shown_controls.h"

namespace qv {

namespace {

// True when map already holds value for id; stores it otherwise.
bool Same(std::map<int, int>& map, int id, int value) {
  // An id seen for the first time counts as changed whatever its value, 0 included, since the
  // dialog's initial state is not known here.
  auto it = map.find(id);
  if (it != map.end() && it->second == value) return true;
  map[id] = value;
  return false;
}

}  // namespace

DisplayBatch ShownControls::Changes(const DisplayBatch& batch, const DisplayBatch::ColourRule& colour) {
  DisplayBatch out;
  for (const DisplayBatch::Op& op : batch.Ops()) {
    switch (op.kind) {
      case DisplayBatch::Kind::Text: {
        // The colour is worked out before comparing because it may depend on state outside the
        // text; the same text in a new colour must be written again.
        Text now{op.text, colour ? colour(op.id, op.text) : std::nullopt};
        auto it = texts_.find(op.id);
        if (it != texts_.end() && it->second.text == now.text && it->second.colour == now.colour) break;
        texts_[op.id] = std::move(now);
        // Uses op.text because now has been moved from.
        out.Text(op.id, op.text);
        break;
      }
      case DisplayBatch::Kind::Title: {
        auto it = texts_.find(0);
        if (it != texts_.end() && it->second.text == op.text) break;
        texts_[0] = Text{op.text, std::nullopt};
        out.Title(op.text);
        break;
      }
      case DisplayBatch::Kind::Enable:
        if (!Same(enabled_, op.id, op.value)) out.Enable(op.id, op.value != 0);
        break;
      case DisplayBatch::Kind::Icon:
        if (!Same(icons_, op.id, op.value)) out.Icon(op.id, op.value);
        break;
      case DisplayBatch::Kind::Show: out.Show(op.id, op.value != 0); break;
      case DisplayBatch::Kind::EnableWindow: out.EnableWindow(op.window); break;
      case DisplayBatch::Kind::Check: out.Check(op.id, op.value != 0); break;
      case DisplayBatch::Kind::Bar: out.Bar(op.id, op.bar.value, op.bar.channel); break;
      case DisplayBatch::Kind::Lamp: out.Lamp(op.id, op.value); break;
      case DisplayBatch::Kind::Gauge: out.Gauge(op.id, op.gauge); break;
      case DisplayBatch::Kind::Redraw: out.Redraw(); break;
    }
  }
  return out;
}

}  // namespace qv
