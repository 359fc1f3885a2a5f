/*
 * Looks up icons by id: a stored icon first, then a registered maker, then the style's standard
 * icon. What a maker or the style yields is stored in turn, so later calls return it at once.
 * Registering an id drops its entry in the other map, so the latest registration counts.
 */
#include "platform/icons.h"

#include <QApplication>
#include <QStyle>
#include <map>
#include <mutex>

#include "platform/win_types.h"

namespace platform {
namespace {

std::mutex g_mutex;
// Built on first use, so that a registration made during static initialisation finds the map
// ready.
std::map<int, QIcon>& Icons() {
  static std::map<int, QIcon> icons;
  return icons;
}
std::map<int, std::function<QIcon()>>& Makers() {
  static std::map<int, std::function<QIcon()>> makers;
  return makers;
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
  Makers().erase(id);
}

void RegisterIconMaker(int id, std::function<QIcon()> make) {
  std::lock_guard lock(g_mutex);
  Icons().erase(id);
  Makers()[id] = std::move(make);
}

QIcon LoadIcon(int id) {
  // Copied under the lock but called outside it: a maker that itself calls LoadIcon or
  // RegisterIcon would otherwise lock g_mutex twice.
  std::function<QIcon()> make;
  {
    std::lock_guard lock(g_mutex);
    auto it = Icons().find(id);
    if (it != Icons().end()) return it->second;
    if (auto m = Makers().find(id); m != Makers().end()) make = m->second;
  }
  if (!qApp) return {};
  const QIcon icon = make ? make() : StandardIcon(id);
  // The style reads each of its images again for every icon it makes.
  if (!icon.isNull()) {
    std::lock_guard lock(g_mutex);
    // emplace does not overwrite, so an icon registered while this one was being made stays. A
    // null icon is not stored, and the next call tries again.
    Icons().emplace(id, icon);
  }
  return icon;
}

}  // namespace platform
