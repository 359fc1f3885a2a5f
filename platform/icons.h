// Icons by number, as the resources name them; the standard IDI_ icons and
// the folder and picture icons of trees come from the style. An unknown
// number gives a null icon.
#pragma once
#include <QIcon>
#include <functional>

namespace platform {

// Above every resource id (those are 16-bit).
inline constexpr int kIconFolder = 0x10001;   // a folder, as file views show it
inline constexpr int kIconPicture = 0x10002;  // a picture file

void RegisterIcon(int id, const QIcon& icon);
// An icon drawn the first time it is loaded (on the GUI thread).
void RegisterIconMaker(int id, std::function<QIcon()> make);
QIcon LoadIcon(int id);

}  // namespace platform
