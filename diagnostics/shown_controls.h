// What a diagnostics display last wrote to its dialog's texts, title,
// enabled states and icons, so that a step writes only what changed: a
// display that rewrites forty fields every cycle (the no-connection state)
// then costs the window thread nothing while they stay as they are.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "diagnostics/display_batch.h"

namespace qv {

class ShownControls {
 public:
  // The operations of batch that change what the dialog shows, in order; a
  // text counts as changed when its text or its colour does. Every other
  // kind of operation is kept. Records what the result will show.
  DisplayBatch Changes(const DisplayBatch& batch, const DisplayBatch::ColourRule& colour);

 private:
  struct Text {
    std::string text;
    std::optional<platform::COLORREF> colour;
  };
  std::map<int, Text> texts_;  // id 0: the title
  std::map<int, int> enabled_;
  std::map<int, int> icons_;
};

}  // namespace qv
