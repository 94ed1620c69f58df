/*
 * Carries the game's calls to static methods of a Java class, and two Java callbacks back into the
 * game. `connect` finds the class and keeps it; `has` and `call` then look the method up by name
 * and signature each time. `call` converts the arguments, chooses the JNI function by the
 * signature's return type and converts the result. The JNIEnv is asked for anew on each use,
 * because it belongs to one thread.
 */
#include "host/jni/JniHost.h"

#include "engine/core/Log.h"

#include <string_view>
#include <vector>

namespace jni {
namespace {

using game::HostValue;

/// Null on a thread that Java does not know.
JNIEnv* envOf(JavaVM* machine) {
    void* env = nullptr;
    return machine->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

/// Whether an exception was pending; afterwards none is.
bool failed(JNIEnv* env) {
    const bool pending = env->ExceptionCheck();
    // Hardly any JNI function may be called while an exception is pending, so it is cleared before
    // anything else happens.
    env->ExceptionClear();
    return pending;
}

/// Frees every local reference made while it lives. The frame loop never returns to Java to have that done.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env(env) { env->PushLocalFrame(kCapacity); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    // No reference is carried out of the frame. What has to outlive it must first become a C++
    // value or a global reference.
    ~LocalFrame() { env->PopLocalFrame(nullptr); }

private:
    static constexpr jint kCapacity = 16;
    JNIEnv* env;
};

// Texts cross as bytes, because JNI's own "UTF" is not UTF-8 beyond the first 65,536 characters.

jobject toJava(JNIEnv* env, const std::string& text) {
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(length);
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jclass string = env->FindClass("java/lang/String");
    // Calls `new String(bytes, "utf-8")`. If that throws, the Java method gets null for this text.
    jobject converted = env->NewObject(string, env->GetMethodID(string, "<init>", "([BLjava/lang/String;)V"), bytes,
                                       env->NewStringUTF("utf-8"));
    return failed(env) ? nullptr : converted;
}

std::string fromJava(JNIEnv* env, jobject text) {
    if (!text) return {};
    jmethodID getBytes = env->GetMethodID(env->FindClass("java/lang/String"), "getBytes", "(Ljava/lang/String;)[B");
    auto* bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("utf-8")));
    if (failed(env)) return {};
    // The length is in bytes, not characters: "é" takes two.
    std::string converted(env->GetArrayLength(bytes), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(converted.size()), reinterpret_cast<jbyte*>(converted.data()));
    return converted;
}

jvalue toArgument(JNIEnv* env, const HostValue& value) {
    // Starts as all zeros, so a value that is none of the three types below passes as zero or
    // null.
    jvalue argument{};
    if (const auto* flag = std::get_if<bool>(&value)) argument.z = *flag;
    if (const auto* number = std::get_if<int>(&value)) argument.i = *number;
    if (const auto* text = std::get_if<std::string>(&value)) argument.l = toJava(env, *text);
    return argument;
}

void bindNative(JNIEnv* env, jclass owner, const char* name, const char* signature, void* function) {
    const JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), function};
    env->RegisterNatives(owner, &method, 1);
    // A class that does not declare the method makes the registration throw. Clearing that is what
    // makes each callback optional.
    failed(env);
}

void JNICALL onFinishWatchView(JNIEnv*, jclass) { game::finishWatchView(); }
void JNICALL onFinishGift(JNIEnv*, jclass, jint coins) { game::finishgift(coins); }

} // namespace

std::unique_ptr<JniHost> JniHost::connect(JavaVM* machine, const char* className) {
    JNIEnv* env = envOf(machine);
    if (!env) return nullptr;
    const LocalFrame frame(env);
    jclass activity = env->FindClass(className);
    if (failed(env)) return nullptr;
    bindNative(env, activity, "finishWatchView", "()V", reinterpret_cast<void*>(onFinishWatchView));
    bindNative(env, activity, "finishgift", "(I)V", reinterpret_cast<void*>(onFinishGift));
    // The local reference to the class ends with the frame, so the host holds a global one, which
    // its destructor deletes.
    return std::unique_ptr<JniHost>(new JniHost(machine, static_cast<jclass>(env->NewGlobalRef(activity))));
}

JniHost::~JniHost() {
    if (JNIEnv* env = envOf(machine)) env->DeleteGlobalRef(activity);
}

jmethodID JniHost::lookUp(JNIEnv* env, const game::HostMethod& method) const {
    if (!env) return nullptr;
    // A missing method raises a Java exception, not just a null id. It is cleared here so that
    // `has` can ask without consequences.
    jmethodID id = env->GetStaticMethodID(activity, method.name, method.signature);
    return failed(env) ? nullptr : id;
}

bool JniHost::has(const game::HostMethod& method) { return lookUp(envOf(machine), method) != nullptr; }

HostValue JniHost::call(const game::HostMethod& method, std::span<const HostValue> arguments) {
    JNIEnv* env = envOf(machine);
    jmethodID id = lookUp(env, method);
    // Covers a thread without an environment as well, because `lookUp` answers null for that too.
    if (!id) return {};

    const LocalFrame frame(env);
    std::vector<jvalue> values;
    for (const HostValue& argument : arguments) values.push_back(toArgument(env, argument));

    HostValue result;
    jobject text = nullptr;
    // The last character of a signature belongs to its return type: "(I)V" gives 'V', while
    // "()Ljava/lang/String;" ends in ';' and goes to the default, which expects a text.
    switch (std::string_view(method.signature).back()) {
    case 'V': env->CallStaticVoidMethodA(activity, id, values.data()); break;
    case 'Z': result = env->CallStaticBooleanMethodA(activity, id, values.data()) == JNI_TRUE; break;
    case 'I': result = env->CallStaticIntMethodA(activity, id, values.data()); break;
    default: text = env->CallStaticObjectMethodA(activity, id, values.data());
    }
    // Has to come before the result is used, as a call that threw returns nothing meaningful.
    if (failed(env)) {
        engine::logError("The host's %s threw an exception", method.name);
        return {};
    }
    // The text is copied while the frame still holds its reference. If Java returned null, the
    // answer is an empty HostValue, not an empty text.
    return text ? fromJava(env, text) : result;
}

} // namespace jni
