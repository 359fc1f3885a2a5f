// Sizing a window to its controls. A window's layout follows shown and hidden
// controls only on a later turn of the event loop, and a dialog's is first
// computed when the dialog is shown; a Win32 dialog has its template size
// already while it is initialised. Dialogs that size themselves use these.
#pragma once
#include "platform/win_types.h"

namespace platform {

// Brings the layout of a top-level window up to date at once, so that its
// minimum size is that of the controls shown now. Nothing for child windows.
void UpdateWindowLayout(HWND hwnd);
// UpdateWindowLayout, then the size the shown controls prefer; the place of
// the window stays.
void FitWindowToControls(HWND hwnd);
// FitWindowToControls, then UpdateWindowLayout, for the controls shown within
// the window only: the hidden ones (the pages of a tab host but the one
// shown) are laid out when they show.
void FitWindowToShownControls(HWND hwnd);
// The room the shown controls of a child dialog prefer now (at least the size
// its template asks for); the size a child window takes when created.
SIZE NeededSize(HWND child);
// The blank margin a child dialog's layout keeps right of and below its
// controls: a window that cuts no more than that hides none of them.
SIZE TrailingMargin(HWND child);
// The controls of a child dialog keep the room they prefer: a window smaller
// than NeededSize shows part of them, unsqueezed (for a page that scrolls).
void KeepPreferredSize(HWND child);

}  // namespace platform
