// How controls look, by (dialog, id), from any thread: icons of icon statics
// and buttons, tooltips (plain text), text colours and fonts of value fields,
// and the paint handler of an owner-drawn static.
#pragma once
#include <functional>
#include <string_view>

#include "platform/win_types.h"

class QPainter;
class QRect;

namespace platform {

void SetDlgItemIcon(HWND dialog, int id, int icon);  // 0: none
void SetWindowIcon(HWND hwnd, int icon);
void SetDlgItemToolTip(HWND dialog, int id, std::string_view text);
// Holds a control disabled, whatever EnableWindow asks meanwhile, with the
// tooltip why in place of its own; the release gives it the enabled state
// and the tooltip last asked for.
void HoldDlgItemDisabled(HWND dialog, int id, std::string_view why);
void ReleaseDlgItem(HWND dialog, int id);
bool IsDlgItemHeld(HWND dialog, int id);
void SetDlgItemTextColor(HWND dialog, int id, COLORREF color);
void ResetDlgItemTextColor(HWND dialog, int id);
void SetDlgItemBold(HWND dialog, int id, bool bold);
// A font of its own for the control: face (a sans-serif face stands in when
// it is missing), height as a LOGFONT has it (> 0: cell height in pixels,
// < 0: character height in pixels, 0: the dialog's size), weight, underline.
void SetDlgItemFont(HWND dialog, int id, std::string_view face, int height, bool bold, bool underline);
// paint runs on the GUI thread whenever the static is painted; InvalidateRect repaints it.
void SetDlgItemPaint(HWND dialog, int id, std::function<void(QPainter&, const QRect&)> paint);

}  // namespace platform
