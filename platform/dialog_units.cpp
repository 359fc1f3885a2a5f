/*
 * Measures the given widget's font once, so later font changes leave the units unchanged.
 */
#include "platform/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace platform::detail {

DialogUnits::DialogUnits(const QWidget* w)
    : char_width(w->fontMetrics().averageCharWidth()), char_height(w->fontMetrics().height()) {}

}  // namespace platform::detail
