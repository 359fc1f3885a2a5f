/*
 * Builds a dialog's menu bar from a template tree and records each command's action by id in the
 * dialog's widget. SetMenu fills that map, and the enable and text functions find their action in
 * it through ItemOf. All of them do their work on the GUI thread, and an unknown dialog or id
 * yields false or an empty string.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/dialog_widget.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"

namespace platform {
namespace tpl {

MenuItemTemplate Popup(std::string text, std::vector<MenuItemTemplate> items) {
  MenuItemTemplate m;
  m.text = std::move(text);
  m.items = std::move(items);
  return m;
}

MenuItemTemplate Item(int id, std::string text) {
  MenuItemTemplate m;
  m.id = id;
  m.text = std::move(text);
  return m;
}

MenuItemTemplate Separator() {
  MenuItemTemplate m;
  m.separator = true;
  return m;
}

}  // namespace tpl

namespace {

void AddItems(QMenu* menu, const std::vector<MenuItemTemplate>& items, detail::DialogWidget* w, HWND dialog) {
  for (const MenuItemTemplate& item : items) {
    if (item.separator) {
      menu->addSeparator();
    } else if (!item.items.empty() || item.id == 0) {
      // An entry with id 0 becomes a submenu even when it has no items, so it gets no command and
      // no place in the map.
      AddItems(menu->addMenu(QString::fromStdString(item.text)), item.items, w, dialog);
    } else {
      QAction* action = menu->addAction(QString::fromStdString(item.text));
      const int id = item.id;
      // Dialog and id are captured by value because the template may be gone when the user chooses
      // the item.
      QObject::connect(action, &QAction::triggered,
                       [dialog, id] { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0); });
      // If an id occurs twice, both entries send the command, but later lookups reach only the
      // last one added.
      w->menu_items[id] = action;
    }
  }
}

QAction* ItemOf(HWND dialog, int id) {
  detail::DialogWidget* w = detail::DialogWidgetOf(dialog);
  if (!w) return nullptr;
  auto it = w->menu_items.find(id);
  return it == w->menu_items.end() ? nullptr : it->second;
}

}  // namespace

bool SetMenu(HWND dialog, const MenuTemplate& menu) {
  return RunOnGuiThread([&] {
    detail::DialogWidget* w = detail::DialogWidgetOf(dialog);
    if (!w) return false;
    // Deleting the bar destroys its menus and their actions, so the map is cleared before anything
    // can look up a dangling pointer.
    delete w->menu_bar;
    w->menu_items.clear();
    w->menu_bar = new QMenuBar(w);
    for (const MenuItemTemplate& popup : menu.popups) {
      AddItems(w->menu_bar->addMenu(QString::fromStdString(popup.text)), popup.items, w, dialog);
    }
    w->outer()->setMenuBar(w->menu_bar);
    return true;
  });
}

bool EnableMenuItem(HWND dialog, int id, bool enable) {
  return RunOnGuiThread([&] {
    QAction* a = ItemOf(dialog, id);
    if (!a) return false;
    a->setEnabled(enable);
    return true;
  });
}

bool IsMenuItemEnabled(HWND dialog, int id) {
  return RunOnGuiThread([&] {
    QAction* a = ItemOf(dialog, id);
    return a && a->isEnabled();
  });
}

std::string GetMenuItemText(HWND dialog, int id) {
  return RunOnGuiThread([&] {
    QAction* a = ItemOf(dialog, id);
    return a ? a->text().toStdString() : std::string();
  });
}

}  // namespace platform
