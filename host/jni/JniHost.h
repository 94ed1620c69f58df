// The host as the static methods of a Java class.
#pragma once

#include "Classes/services/Host.h"

#include <jni.h>

#include <memory>

namespace jni {

inline constexpr auto kActivityClass = "org/tolvendi/GameActivity";

class JniHost : public game::Host {
public:
    /// Also binds the class's native methods `finishWatchView()` and `finishgift(int)`, where it declares
    /// them. Null when there is no such class.
    static std::unique_ptr<JniHost> connect(JavaVM* machine, const char* className);

    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;
    ~JniHost() override;

    bool has(const game::HostMethod& method) override;
    game::HostValue call(const game::HostMethod& method, std::span<const game::HostValue> arguments) override;

private:
    JniHost(JavaVM* machine, jclass activity) : machine(machine), activity(activity) {}
    jmethodID lookUp(JNIEnv* env, const game::HostMethod& method) const;

    JavaVM* machine;
    jclass activity;
};

} // namespace jni
