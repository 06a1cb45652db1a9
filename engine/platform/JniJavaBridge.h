#pragma once
// The Java bridge over JNI with a Java VM started inside the process on first use. The VM's
// library is loaded with dlopen, so the game needs no Java unless something asks for the bridge.
//
// Where the VM comes from, in this order: $JAVA_HOME (when set, only there), else the system's
// default Java (/usr/lib/jvm/default-java), else the real location of `java` on PATH; each as
// <home>/lib/server/libjvm.so. Its class path: the bridge's own jar in the program's jar folder
// (see JarFolder), then $SPINBRAWL_JAVA_CLASS_PATH when set, else every other jar of that folder.
//
// One VM serves the whole process and is never shut down (Java threads may call proxies until
// the process ends). Threads that call the bridge are attached to the VM on first use and
// detached when they end; every call runs in a local reference frame of its own, checks for a
// Java exception afterwards, logs it and clears it.
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace engine {

class JniJavaBridge final : public JavaBridge {
public:
    static constexpr const char* CLASS_PATH_VARIABLE = "SPINBRAWL_JAVA_CLASS_PATH";
    static constexpr const char* BRIDGE_JAR = "spinbrawl-bridge.jar";
    /// The bridge's own Java class: the invocation handler behind every proxy.
    static constexpr const char* HANDLER_CLASS = "spinbrawl.bridge.NativeInvocationHandler";
    /// Where an installed game keeps its jars, from the folder of its program (<prefix>/bin).
    static constexpr const char* INSTALLED_JAR_FOLDER = "../share/spinbrawl/java";

    /// The folder of the bridge's jars for a program in programFolder: "java" beside it (the
    /// build tree) when the bridge's jar is there, else the installed game's folder when the jar is
    /// there, else "java" beside it (whose missing jar the bridge then reports).
    static std::string JarFolder(const std::string& programFolder);

    JniJavaBridge();
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    /// The Java VM library this process would load, or empty with `why` saying what was missing.
    static std::string FindJvmLibrary(std::string& why);

    bool IsAvailable() override;
    std::string UnavailableReason() override;
    std::string ClassPath() override;
    bool HasClass(std::string_view className) override;
    JavaObject NewObject(std::string_view className, std::initializer_list<JavaValue> arguments) override;
    bool CallVoid(const JavaObject& target, std::string_view method, std::initializer_list<JavaValue> arguments) override;
    std::unique_ptr<JavaProxy> NewProxy(std::string_view interfaceName, JavaProxyHandler handler) override;

protected:
    void Release(void* reference) override;

private:
    struct Vm; ///< the JNI side, kept out of this header
    bool Start();

    std::mutex _startLock;
    bool _tried = false;
    std::unique_ptr<Vm> _vm; ///< set once started
    std::string _why;        ///< why it did not start
    std::string _classPath;
};

} // namespace engine
