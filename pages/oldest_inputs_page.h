// CTab6_InConfig: the "Настройка входов" tab of the oldest model (dialog
// 160): the modes of IN1..IN5, the averaging of AN1..AN3 and the connected
// LLS fuel sensors. A connected sensor takes over its AN input and IN5, whose
// lists then show a fixed LLS item; the main dialog hears of it through
// WM_QV_INPUT_MODE (-1, 0) and of a changed input mode through (n - 1, mode).
#pragma once
#include "pages/page_roles.h"
#include "pages/window_thread_page.h"
#include "resources/oldest_inputs_page_dialog.h"

namespace qv {

class CTab6_InConfig : public CWindowThreadPage, public LlsBoxesRole {
 public:
  static constexpr int kDialogId = resources::kOldestInputsPageDialog;
  static constexpr const char* kTabTitle = "Настройка входов";
  explicit CTab6_InConfig(HWND parent = {});

  // Sends WM_QV_INPUT_MODE (-1, 0) and WM_QV_PROFILE_CHANGED nine times each.
  // Never refuses. An input whose list shows no item (stored modes 2 and 3)
  // keeps its stored mode.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;
  // The check state of box "LLS №n+1".
  int IsLlsUsed(int sensor) const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  bool SaveOnWindowThread(QVDRV_Profile_t& profile);
  // The click handling of one LLS box, as the page runs it for every box.
  void OnLlsClicked(int sensor);
  void UpdateAnList(int sensor);
  void UpdateIn5List();
  void OnInputModeChanged(int input);
  bool AnyLls() const;

  int savedAn_[3] = {0, 0, 0};  // the choices the LLS items cover
  int savedIn5_ = 0;
};

}  // namespace qv
