// Internal: the Qt widgets behind the template controls, one file each. Each
// reports user actions to its dialog as WM_COMMAND or WM_NOTIFY, by the rules
// the dialogs rely on (an edit on every text change, also from code; combos,
// buttons, tabs, pickers and IP fields only on user actions; sliders on
// release).
#pragma once
#include "platform/button_widget.h"
#include "platform/canvas_widget.h"
#include "platform/check_widget.h"
#include "platform/click_notifier.h"
#include "platform/combo_widget.h"
#include "platform/dialog_units.h"
#include "platform/edit_widget.h"
#include "platform/elided_static_widget.h"
#include "platform/group_title.h"
#include "platform/icon_widget.h"
#include "platform/ip_address_widget.h"
#include "platform/list_widget.h"
#include "platform/multi_edit_widget.h"
#include "platform/page_area.h"
#include "platform/progress_widget.h"
#include "platform/qt_strings.h"
#include "platform/radio_widget.h"
#include "platform/scroll_bar_widget.h"
#include "platform/slider_widget.h"
#include "platform/static_widget.h"
#include "platform/tab_widget.h"
#include "platform/time_picker_widget.h"
#include "platform/tree_widget.h"
#include "platform/widget_notify.h"
