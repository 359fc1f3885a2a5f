// A combo whose stored code has no item: the load leaves it without a
// selection (Select does), and the save keeps the stored code until the user
// chooses an item.
#pragma once
#include "pages/page_controls.h"

namespace qv {

// The chosen item's index, or stored while the combo has no selection.
inline int KeptCode(HWND page, int id, int stored) {
  const int chosen = Selection(page, id);
  return chosen >= 0 ? chosen : stored;
}

}  // namespace qv
