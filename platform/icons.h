// Icons by number, as the resources name them; the standard IDI_ icons come
// from the style. An unknown number gives a null icon.
#pragma once
#include <QIcon>

namespace platform {

void RegisterIcon(int id, const QIcon& icon);
QIcon LoadIcon(int id);

}  // namespace platform
