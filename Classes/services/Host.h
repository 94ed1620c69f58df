// What the game asks of the program that runs it, and what that program can report back.
// A host offers whichever methods it likes; ZanSDK has their names.
#pragma once

#include <span>
#include <string>
#include <variant>

namespace game {

struct HostMethod {
    const char* name;
    /// In the notation of JNI, such as "(IIII)V".
    const char* signature;
};

using HostValue = std::variant<std::monostate, bool, int, std::string>;

class Host {
public:
    virtual ~Host() = default;

    virtual bool has(const HostMethod& method) = 0;
    /// Called only for a method that the host has. No value stands for "void" and for a failure.
    virtual HostValue call(const HostMethod& method, std::span<const HostValue> arguments) = 0;
};

// For the host to call, on the engine's thread.

/// A rewarded video was watched to its end.
void finishWatchView();
/// The offer wall pays that many coins.
void finishgift(int coins);

} // namespace game
