// What the "Общие" pages of every model share: the controller id with its
// change button, the password state with its button, the battery charging,
// the coordinate freeze without motion and the navigation system.
#pragma once
#include <string>

#include "engine/profile_flags.h"
#include "pages/page.h"

namespace qv {

class CMainPage : public CQvPage {
 public:
  // Edit 1026 shows id ("%i") unless its value is id already.
  void SetControllerId(int id);
  // The password the password dialog starts from (empty: none) and its texts.
  void SetPasswordState(const std::string& password);
  // Buttons 1042 and 1143.
  virtual void EnableLinkControls(bool enable);
  void EnablePasswordButton(bool enable);
  void EnableChangeIdButton(bool enable);
  // Button 1143 shown (show non-zero) or hidden; the pages with more
  // extended controls show them too.
  virtual void ShowExtendedControls(int show);
  // The navigation system choice, where the page has one.
  virtual void ShowNavSystemChoice(bool) {}
  // The module's MAC address, where the page shows one.
  virtual void SetMacAddress(const std::string&) {}
  // The value of the leading digits of edit 1026 (0 when there are none).
  bool GetControllerId(int& id) const;

  const std::string& PasswordState() const { return password_; }

  // Button 1042: the password dialog; OK sends WM_QV_PASSWORD (1, new text or "").
  void OnBnClickedPassword();
  // Button 1143: the id dialog; OK shows the id and sends WM_QV_CHANGE_ID (id, 0).
  void OnBnClickedChangeId();

 protected:
  CMainPage(int dialogId, HWND parent);

  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

  // 1086, the battery radios and the navigation radios.
  void LoadSharedFlags(const QVDRV_Flags_t& flags) const;
  void SaveSharedFlags(QVDRV_Flags_t& flags) const;

  // Sends msg to NotifyWnd when it is a window.
  void Notify(UINT msg, WPARAM wParam, LPARAM lParam) const;

 private:
  int ShownId() const;

  std::string password_;
};

}  // namespace qv
