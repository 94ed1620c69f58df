// Where things are on this computer, by the conventions of the free desktops.
#pragma once

#include <filesystem>

namespace desktop {

std::filesystem::path saveFile();
std::filesystem::path photoFolder();
/// The folder that holds "res", found from where the program itself is.
std::filesystem::path assetRoot();

} // namespace desktop
