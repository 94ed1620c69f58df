#include "host/desktop/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// A variable that is unset or not an absolute path does not count.
fs::path folderFrom(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    return value && fs::path(value).is_absolute() ? value : fallback;
}

fs::path home() {
    const passwd* user = getpwuid(getuid());
    return folderFrom("HOME", user ? user->pw_dir : "/");
}

fs::path picturesFolder() {
    constexpr std::string_view kSetting = "XDG_PICTURES_DIR=\"", kHome = "$HOME/";
    std::ifstream settings(folderFrom("XDG_CONFIG_HOME", home() / ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(settings, line);) {
        if (!line.starts_with(kSetting)) continue;
        const std::string value = line.substr(kSetting.size(), line.rfind('"') - kSetting.size());
        return home() / (value.starts_with(kHome) ? value.substr(kHome.size()) : value);
    }
    return home() / "Pictures";
}

} // namespace

fs::path saveFile() { return folderFrom("XDG_DATA_HOME", home() / ".local/share") / "tolvendi/save.sqlite"; }

fs::path photoFolder() { return picturesFolder() / "Tolvendi"; }

fs::path assetRoot() {
    std::error_code error;
    fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    // Beside the program in a build, one up for the build with sanitizers, and under share/ when installed.
    for (const char* relative : {".", "..", "../share/tolvendi"}) {
        if (is_directory(programFolder / relative / "res", error)) return programFolder / relative;
    }
    return programFolder;
}

} // namespace desktop
