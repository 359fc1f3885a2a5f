/*
 * Insert, query and change calls for tab controls, each run through WithControl on the TabWidget
 * found by dialog and id. Titles live in the widget's tab bar and item parameters in its data
 * vector; an insertion or a clearing changes both, so one index serves both. Calls that can move
 * the current tab hold a Quiet on the count TabWidget checks before it reports a selection change.
 */
#include "platform/tab.h"

#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

using detail::Quiet;
using detail::TabWidget;
using detail::WithControl;

int TabInsertItem(HWND dialog, int id, int index, std::string_view text, LPARAM data) {
  return WithControl<TabWidget>(dialog, id, -1, [&](TabWidget* t) {
    // The first tab put into an empty QTabBar becomes current and emits currentChanged, which must
    // not pass for the user's choice.
    Quiet q(t->quiet);
    QTabBar* bar = t->bar();
    // A negative or too large index appends: with 3 tabs, both -1 and 7 become 3.
    if (index < 0 || index > bar->count()) index = bar->count();
    index = bar->insertTab(index, detail::ToQString(text));
    t->data.insert(t->data.begin() + index, data);
    bar->updateGeometry();  // a hidden strip does not tell its layout of its new height
    return index;
  });
}

void TabDeleteAllItems(HWND dialog, int id) {
  WithControl<TabWidget>(dialog, id, [](TabWidget* t) {
    // Removing the current tab also emits currentChanged, so the whole clearing stays quiet.
    Quiet q(t->quiet);
    while (t->bar()->count() > 0) t->bar()->removeTab(t->bar()->count() - 1);
    t->data.clear();
    t->bar()->updateGeometry();
  });
}

int TabGetItemCount(HWND dialog, int id) {
  return WithControl<TabWidget>(dialog, id, 0, [](TabWidget* t) { return t->bar()->count(); });
}

int TabGetCurSel(HWND dialog, int id) {
  return WithControl<TabWidget>(dialog, id, -1, [](TabWidget* t) { return t->bar()->currentIndex(); });
}

int TabSetCurSel(HWND dialog, int id, int index) {
  return WithControl<TabWidget>(dialog, id, -1, [&](TabWidget* t) {
    Quiet q(t->quiet);
    int before = t->bar()->currentIndex();
    // An index out of range leaves the selection as it was.
    if (index < 0 || index >= t->bar()->count()) return -1;
    t->bar()->setCurrentIndex(index);
    return before;
  });
}

LPARAM TabGetItemData(HWND dialog, int id, int index) {
  return WithControl<TabWidget>(dialog, id, LPARAM{0}, [&](TabWidget* t) {
    // A missing item gives 0, which is also the default parameter of an inserted tab, so 0 alone
    // does not tell the two apart.
    return index >= 0 && index < static_cast<int>(t->data.size()) ? t->data[index] : LPARAM{0};
  });
}

bool TabSetItemData(HWND dialog, int id, int index, LPARAM data) {
  return WithControl<TabWidget>(dialog, id, false, [&](TabWidget* t) {
    if (index < 0 || index >= static_cast<int>(t->data.size())) return false;
    t->data[index] = data;
    return true;
  });
}

std::string TabGetItemText(HWND dialog, int id, int index) {
  return WithControl<TabWidget>(dialog, id, std::string(),
                                [&](TabWidget* t) { return t->bar()->tabText(index).toStdString(); });
}

RECT TabGetPageRect(HWND dialog, int id) {
  return WithControl<TabWidget>(dialog, id, RECT{}, [](TabWidget* t) {
    return RECT{0, 0, t->area()->width(), t->area()->height()};
  });
}

}  // namespace platform
