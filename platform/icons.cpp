#include "platform/icons.h"

#include <QApplication>
#include <QStyle>
#include <map>
#include <mutex>

#include "platform/win_types.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::map<int, QIcon>& Icons() {
  static std::map<int, QIcon> icons;
  return icons;
}

QIcon StandardIcon(int id) {
  switch (id) {
    case IDI_ERROR: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case IDI_QUESTION: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case IDI_WARNING: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case IDI_INFORMATION: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case kIconFolder: return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    case kIconPicture:
      return QIcon::fromTheme(QStringLiteral("image-x-generic"),
                              QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    default: return {};
  }
}

}  // namespace

void RegisterIcon(int id, const QIcon& icon) {
  std::lock_guard lock(g_mutex);
  Icons()[id] = icon;
}

QIcon LoadIcon(int id) {
  {
    std::lock_guard lock(g_mutex);
    auto it = Icons().find(id);
    if (it != Icons().end()) return it->second;
  }
  if (!qApp) return {};
  const QIcon icon = StandardIcon(id);
  // The style reads each of its images again for every icon it makes.
  if (!icon.isNull()) {
    std::lock_guard lock(g_mutex);
    Icons().emplace(id, icon);
  }
  return icon;
}

}  // namespace platform
