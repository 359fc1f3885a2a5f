// The program's own window messages: fixed numbers above WM_USER, shared by the
// main dialog, the pages, the diagnostics and the tools.
#pragma once
#include "platform/win_types.h"

namespace platform {

inline constexpr UINT WM_QV_END_DIALOG = WM_USER + 1;
inline constexpr UINT WM_QV_PROFILE_CHANGED = WM_USER + 3;
inline constexpr UINT WM_QV_PASSWORD = WM_USER + 4;
inline constexpr UINT WM_QV_CONTROLLER_STATE = WM_USER + 5;
inline constexpr UINT WM_QV_TEST_REQUEST = WM_USER + 6;
inline constexpr UINT WM_QV_INPUT_MODE = WM_USER + 7;
inline constexpr UINT WM_QV_CHANGE_ID = WM_USER + 8;
inline constexpr UINT WM_QV_REGISTER_CHILD = WM_USER + 10;
inline constexpr UINT WM_QV_EXTENDED_MODE = WM_USER + 11;
inline constexpr UINT WM_QV_PROGRESS_CLOSE = WM_USER + 12;
inline constexpr UINT WM_QV_PROGRESS = WM_USER + 13;
inline constexpr UINT WM_QV_PROGRESS_NOTIFY = WM_USER + 14;
inline constexpr UINT WM_QV_TIME_SETTINGS = WM_USER + 15;
inline constexpr UINT WM_QV_LINK_STATUS = WM_USER + 16;
inline constexpr UINT WM_QV_LINK_ICON = WM_USER + 17;
inline constexpr UINT WM_QV_POINTS = WM_USER + 18;
inline constexpr UINT WM_QV_CLEAR_STAT = WM_USER + 20;
inline constexpr UINT WM_QV_PRESALE = WM_USER + 21;
inline constexpr UINT WM_QV_BUSY = WM_USER + 22;
// The tab host made a page (wParam: its dialog id); posted by the main dialog to itself.
inline constexpr UINT WM_QV_PAGE_MADE = WM_USER + 23;
inline constexpr UINT WM_QV_SERVER_EVENT = WM_USER + 1024;
inline constexpr UINT WM_QV_LOG_TEXT = WM_USER + 1025;

}  // namespace platform
