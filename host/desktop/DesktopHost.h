// The host on a PC. It has no ads, no analytics and no network: it simply lacks those methods.
#pragma once

#include "Classes/services/Host.h"

#include <functional>
#include <map>

namespace desktop {

class DesktopHost : public game::Host {
public:
    DesktopHost();

    bool has(const game::HostMethod& method) override { return methods.contains(method.name); }
    game::HostValue call(const game::HostMethod& method, std::span<const game::HostValue> arguments) override;

private:
    /// Gets the text argument, if the method has one.
    using Method = std::function<game::HostValue(const std::string& text)>;

    std::map<std::string, Method> methods;
    std::string latestPhoto;
};

} // namespace desktop
