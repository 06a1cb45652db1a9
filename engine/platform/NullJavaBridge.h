#pragma once
// The Java bridge of a build or a run without Java: nothing is available, every object is empty
// and every call fails quietly (the callers say what that means for them).
#include <string>

#include "engine/platform/JavaBridge.h"

namespace engine {

class NullJavaBridge final : public JavaBridge {
public:
    /// `reason`: why there is no Java, as UnavailableReason() tells it.
    explicit NullJavaBridge(std::string reason) : _reason(std::move(reason)) {}

    bool IsAvailable() override { return false; }
    std::string UnavailableReason() override { return _reason; }
    std::string ClassPath() override { return {}; }
    bool HasClass(std::string_view) override { return false; }
    JavaObject NewObject(std::string_view, std::initializer_list<JavaValue>) override { return {}; }
    bool CallVoid(const JavaObject&, std::string_view, std::initializer_list<JavaValue>) override { return false; }
    std::unique_ptr<JavaProxy> NewProxy(std::string_view, JavaProxyHandler) override { return nullptr; }

protected:
    void Release(void*) override {}

private:
    std::string _reason;
};

} // namespace engine
