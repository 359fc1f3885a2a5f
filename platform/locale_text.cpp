/*
 * Formats the current local time through Qt's system locale as UTF-8 text.
 */
#include "platform/locale_text.h"

#include <QDateTime>
#include <QLocale>

namespace platform {

std::string LocalDateTimeText() {
  return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).toStdString();
}

}  // namespace platform
