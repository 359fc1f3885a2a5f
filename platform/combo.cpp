/*
 * Each call looks up the combo by dialog and id and runs on the GUI thread through WithControl,
 * which gives the fallback when the control is not a ComboWidget. Calls that add or replace items
 * leave the work to ComboWidget; those that change the QComboBox directly hold its quiet count
 * themselves, which its activated handler checks before it sends CBN_SELCHANGE.
 */
#include "platform/combo.h"

#include "platform/combo_texts.h"
#include "platform/control_access.h"
#include "platform/control_widgets.h"

namespace platform {

using detail::ComboWidget;
using detail::Quiet;
using detail::ToQString;
using detail::WithControl;

int ComboAddString(HWND dialog, int id, std::string_view text) { return ComboInsertString(dialog, id, -1, text); }

// Returns the place the item really took: an index past the end is moved to the end, so 9 in a
// combo of 3 items gives 3.
int ComboInsertString(HWND dialog, int id, int index, std::string_view text) {
  return WithControl<ComboWidget>(dialog, id, CB_ERR,
                                  [&](ComboWidget* c) { return c->InsertItemKeepSelection(index, ToQString(text)); });
}

int ComboDeleteString(HWND dialog, int id, int index) {
  return WithControl<ComboWidget>(dialog, id, CB_ERR, [&](ComboWidget* c) {
    // Checked inside the GUI thread call, so the count cannot change between the check and the
    // removal.
    if (index < 0 || index >= c->count()) return CB_ERR;
    Quiet q(c->quiet);
    c->removeItem(index);
    return c->count();
  });
}

void ComboResetContent(HWND dialog, int id) {
  WithControl<ComboWidget>(dialog, id, [](ComboWidget* c) {
    Quiet q(c->quiet);
    c->clear();
  });
}

namespace {

QStringList ItemTexts(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) list.append(ToQString(item));
  return list;
}

}  // namespace

int ComboSetItems(HWND dialog, int id, const std::vector<std::string>& items) {
  // Converted on the calling thread, so the GUI thread is held only for the replacement.
  const QStringList list = ItemTexts(items);
  return WithControl<ComboWidget>(dialog, id, CB_ERR, [&](ComboWidget* c) {
    c->ReplaceItems(list);
    return c->count();
  });
}

void ComboAppendItems(HWND dialog, std::initializer_list<int> ids, const std::vector<std::string>& items) {
  // One ComboTexts serves every id, so the texts are converted once however many combos take them.
  ComboAppendItems(dialog, ids, ComboTexts(items));
}

int ComboGetCount(HWND dialog, int id) {
  // The fallback is 0, not CB_ERR: a control that is not found looks like an empty combo.
  return WithControl<ComboWidget>(dialog, id, 0, [](ComboWidget* c) { return c->count(); });
}

int ComboGetCurSel(HWND dialog, int id) {
  return WithControl<ComboWidget>(dialog, id, CB_ERR, [](ComboWidget* c) { return c->currentIndex(); });
}

int ComboSetCurSel(HWND dialog, int id, int index) {
  return WithControl<ComboWidget>(dialog, id, CB_ERR, [&](ComboWidget* c) {
    Quiet q(c->quiet);
    if (index < 0 || index >= c->count()) {
      c->setCurrentIndex(-1);
      return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
  });
}

std::string ComboGetLBText(HWND dialog, int id, int index) {
  // An index out of range gives an empty string, the same as a control that is not found.
  return WithControl<ComboWidget>(dialog, id, std::string(),
                                  [&](ComboWidget* c) { return c->itemText(index).toStdString(); });
}

int ComboFindStringExact(HWND dialog, int id, std::string_view text) {
  return WithControl<ComboWidget>(dialog, id, CB_ERR, [&](ComboWidget* c) {
    return c->findText(ToQString(text), Qt::MatchFixedString);  // ignores case, as Win32
  });
}

void ComboSetItemData(HWND dialog, int id, int index, LPARAM data) {
  // Kept under the user role, where ComboItems stores it by row; QComboBox ignores an index out of
  // range.
  WithControl<ComboWidget>(dialog, id,
                           [&](ComboWidget* c) { c->setItemData(index, QVariant::fromValue<qlonglong>(data)); });
}

LPARAM ComboGetItemData(HWND dialog, int id, int index) {
  // An index out of range gives an invalid QVariant, which reads as 0, so 0 does not prove that
  // the item exists.
  return WithControl<ComboWidget>(dialog, id, LPARAM{0},
                                  [&](ComboWidget* c) { return static_cast<LPARAM>(c->itemData(index).toLongLong()); });
}

}  // namespace platform
