// The contract between a newer model's diagnostics dialog and its peripheral
// pages and SD-card dialog: the dialog feeds every page the controller's
// state after each good status, empties them when the controller is gone,
// and hides or shows their fields by the first hardware-variant flag.
// Pages never exchange; they answer only with WM_QV_CLEAR_STAT.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/hwinfo.h"
#include "platform/dialog.h"

namespace qv {

class CDiagnosticsPage : public platform::CDialog {
 public:
  explicit CDiagnosticsPage(int dialogId);

  // Fill the fields from a copy of the controller's state.
  virtual void ShowStatus(QVDRV_HwInfo_t hw) { (void)hw; }
  // Empty the fields.
  virtual void ShowNoConnection() {}
  // Hide (true) or show (false) the fields.
  virtual void HideFields(bool hide) { (void)hide; }

 protected:
  // One field's new text and, where it has a rule, its colour.
  struct Field {
    int id;
    std::string text;
    std::optional<platform::COLORREF> colour = std::nullopt;
  };
  // Writes the fields in one call on the window thread (any thread).
  void Apply(const std::vector<Field>& fields) const;
  // The bold font of the value fields (14 px, weight 700, "MS Sans Serif").
  void SetValueFont(std::initializer_list<int> ids) const;
  template <size_t N>
  void SetValueFont(const int (&ids)[N]) const {
    for (int id : ids) SetValueFont({id});
  }
  // Shows or hides groupSize controls of each group.
  void ShowControls(std::initializer_list<const int*> groups, size_t groupSize, bool shown) const;
  // Enter and Escape: a page (a child window) does nothing, the SD-card
  // pop-up hides (the framework's handling).
};

}  // namespace qv
