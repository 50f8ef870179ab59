#pragma once

#include <filesystem>

// Where the game keeps its files on this machine (the phone's persistent data path):
// the folder given with SetPersistentDataPath (the command line's data directory), else
// $VEMTO_DATA_DIR, else $XDG_DATA_HOME/vemto, else ~/.local/share/vemto.
class PersistentData {
 public:
  static std::filesystem::path Path();
  static void SetPath(std::filesystem::path path);
};
