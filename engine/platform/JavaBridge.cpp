/*
 * Chooses the process's Java bridge and manages the life of the references it hands out. Instance
 * prefers the override and otherwise builds the bridge this build supports on first use; a
 * JavaObject gives its reference back to the bridge that made it.
 */
#include "engine/platform/JavaBridge.h"

#include <atomic>
#include <utility>

#include "engine/platform/JniJavaBridge.h"
#include "engine/platform/NullJavaBridge.h"

namespace engine {

namespace {
std::atomic<JavaBridge*> s_override{nullptr};

// The static local is set up once even when several threads ask first at the same time.
JavaBridge& BuildBridge() {
#if SPINBRAWL_HAVE_JNI
    // Never destroyed: Java threads may call into the bridge's proxies until the process ends.
    static JavaBridge* bridge = new JniJavaBridge();
#else
    static JavaBridge* bridge = new NullJavaBridge("this build has no Java bridge (it was built without a JDK)");
#endif
    return *bridge;
}
} // namespace

JavaObject::JavaObject(JavaBridge* bridge, void* reference, std::string typeName)
    : _bridge(bridge), _reference(reference), _typeName(std::move(typeName)) {}

JavaObject::~JavaObject() { Release(); }

// Leaves the other handle empty, so one reference is never released twice.
JavaObject::JavaObject(JavaObject&& other) noexcept
    : _bridge(std::exchange(other._bridge, nullptr)), _reference(std::exchange(other._reference, nullptr)),
      _typeName(std::move(other._typeName)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        // The reference held so far goes back before the new one is taken over.
        Release();
        _bridge = std::exchange(other._bridge, nullptr);
        _reference = std::exchange(other._reference, nullptr);
        _typeName = std::move(other._typeName);
    }
    return *this;
}

// Clearing both fields makes a second call do nothing.
void JavaObject::Release() {
    if (_bridge != nullptr && _reference != nullptr) _bridge->Release(_reference);
    _bridge = nullptr;
    _reference = nullptr;
}

JavaBridge& JavaBridge::Instance() {
    if (JavaBridge* bridge = s_override.load()) return *bridge;
    return BuildBridge();
}

void JavaBridge::SetOverride(JavaBridge* bridge) { s_override.store(bridge); }

} // namespace engine
