#pragma once
// Per-user directories after the XDG base-directory rules.
#include <filesystem>
#include <string>

namespace engine::paths {

// The product's folder name under the XDG directories.
std::string ProductFolder();
void SetProductFolder(std::string name);

// $HOME when it is an absolute path, else the user's home in the password database; empty
// when there is none (the folders below are then empty too, and nothing is stored).
std::filesystem::path HomeDirectory();
// $XDG_STATE_HOME (else ~/.local/state) / product.
std::filesystem::path StateDirectory();
// $XDG_DATA_HOME (else ~/.local/share) / product.
std::filesystem::path DataDirectory();
// $XDG_CONFIG_HOME (else ~/.config) / product.
std::filesystem::path ConfigDirectory();

// The folder of the game's own data files, with '/' separators and no trailing '/'. Unless
// set, the "Data" folder beside the executable.
std::string ApplicationDataPath();
void SetApplicationDataPath(std::string path);

}  // namespace engine::paths
