// Connects the game to its activity when the library is loaded.
#include "Classes/services/ZanSDK.h"
#include "host/jni/JniHost.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
    auto host = jni::JniHost::connect(machine, jni::kActivityClass);
    if (!host) return JNI_ERR;
    game::ZanSDK::getInstance()->setHost(std::move(host));
    return JNI_VERSION_1_6;
}
