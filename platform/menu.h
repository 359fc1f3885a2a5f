// Menus as data and the menu bar of a dialog: choosing an item sends
// WM_COMMAND (id, 0) to the dialog; items can be enabled and disabled from
// any thread. A tab in an item's text shows the key text on the right.
#pragma once
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct MenuItemTemplate {
  int id = 0;  // 0 for popups and separators
  std::string text;
  bool separator = false;
  std::vector<MenuItemTemplate> items;  // the items of a popup
};

struct MenuTemplate {
  int id = 0;
  std::vector<MenuItemTemplate> popups;
};

namespace tpl {
MenuItemTemplate Popup(std::string text, std::vector<MenuItemTemplate> items);
MenuItemTemplate Item(int id, std::string text);
MenuItemTemplate Separator();
}  // namespace tpl

bool SetMenu(HWND dialog, const MenuTemplate& menu);
bool EnableMenuItem(HWND dialog, int id, bool enable);
bool IsMenuItemEnabled(HWND dialog, int id);
std::string GetMenuItemText(HWND dialog, int id);

}  // namespace platform
