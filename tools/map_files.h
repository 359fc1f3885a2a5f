// Where the map window finds kdv.html and the files beside it (Leaflet, the
// marker icons): the program folder, then the executable's folder, then the
// installed data folder (share/quorvel-setup beside the executable's bin
// folder), so an installed copy run on a program folder of its own still
// shows its map.
#pragma once
#include <string>
#include <vector>

namespace qv {

inline constexpr char kMapPageName[] = "kdv.html";

// The folders in the order they are searched, each once.
std::vector<std::string> MapFolders();

// The path of name in the first folder that holds it as a regular file;
// in the first folder when none does.
std::string FindFileIn(const std::vector<std::string>& folders, const std::string& name);

// FindFileIn(MapFolders(), name).
std::string MapFilePath(const std::string& name);

}  // namespace qv
