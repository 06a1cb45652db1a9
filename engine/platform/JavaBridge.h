#pragma once
// The platform's Java bridge: Java objects created by class name, void methods called by name,
// and proxies through which Java code calls back into C++. On a phone this is the way to the
// system's Java libraries (the ad network's, for one); on the desktop it starts a Java VM in the
// process on first use, when one is installed.
//
// Every failure (no Java, a class or method that cannot be found, an exception thrown by the
// Java code) is logged with the bridge's "[Java]" tag and answered with an empty object or a
// false; nothing throws and nothing crashes the game.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class JavaBridge;

/// A Java object the bridge keeps alive for C++ (a global reference). The handle owns it:
/// destroying or replacing the handle lets Java collect the object. An empty handle stands for
/// an object that could not be made.
class JavaObject {
public:
    JavaObject() = default;
    /// Adopts `reference`, which `bridge` made and will release; `typeName` is the Java class (or
    /// interface) that a method taking this object declares its parameter as, "a.b.C".
    JavaObject(JavaBridge* bridge, void* reference, std::string typeName);
    ~JavaObject();
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    explicit operator bool() const { return _reference != nullptr; }
    const std::string& TypeName() const { return _typeName; }
    /// The backend's own reference; only the bridge that made it reads it.
    void* Reference() const { return _reference; }

private:
    void Release();

    JavaBridge* _bridge = nullptr;
    void* _reference = nullptr;
    std::string _typeName;
};

/// One argument of a Java call, as the Java method declares it. A value refers to what it was
/// made from (a text, an object) and must not outlive it; it is meant to live inside the call.
class JavaValue {
public:
    enum class Kind { String, Boolean, Int, Float, Object };

    static JavaValue String(std::string_view text) { return JavaValue(Kind::String, text, false, 0, 0.0f, nullptr); }
    static JavaValue Boolean(bool value) { return JavaValue(Kind::Boolean, {}, value, 0, 0.0f, nullptr); }
    static JavaValue Int(std::int32_t value) { return JavaValue(Kind::Int, {}, false, value, 0.0f, nullptr); }
    static JavaValue Float(float value) { return JavaValue(Kind::Float, {}, false, 0, value, nullptr); }
    /// An object (or a proxy's object); passed as its TypeName().
    static JavaValue Object(const JavaObject& object) { return JavaValue(Kind::Object, {}, false, 0, 0.0f, &object); }

    Kind GetKind() const { return _kind; }
    std::string_view Text() const { return _text; }
    bool BooleanValue() const { return _boolean; }
    std::int32_t IntValue() const { return _int; }
    float FloatValue() const { return _float; }
    const JavaObject* ObjectValue() const { return _object; }

private:
    JavaValue(Kind kind, std::string_view text, bool boolean, std::int32_t integer, float real, const JavaObject* object)
        : _kind(kind), _text(text), _boolean(boolean), _int(integer), _float(real), _object(object) {}

    Kind _kind;
    std::string_view _text;
    bool _boolean;
    std::int32_t _int;
    float _float;
    const JavaObject* _object;
};

/// What a proxy hands to C++ for each call of a method of its interface: the method's name and
/// its arguments as texts (a Java null arrives as an empty text). It runs on whichever thread
/// the Java code called on, may run on several at once, must return at once and must not call
/// the bridge itself.
using JavaProxyHandler = std::function<void(std::string_view method, std::span<const std::string_view> arguments)>;

/// A Java object that implements a Java interface by forwarding every call to a C++ handler.
/// Destroying the proxy disconnects it: a call under way on another thread is waited for, and
/// later calls from Java reach nothing.
class JavaProxy {
public:
    virtual ~JavaProxy() = default;
    /// The proxy as a Java object, to hand to Java methods (its type is the interface).
    virtual const JavaObject& Object() const = 0;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    /// The process's bridge: the in-process Java VM when this build has one, else the null
    /// bridge; an override when a test set one. Lives for the rest of the run.
    static JavaBridge& Instance();
    /// Every later Instance() answers `bridge` (tests); null puts the build's own back.
    static void SetOverride(JavaBridge* bridge);

    /// Whether Java runs here; the first question starts it.
    virtual bool IsAvailable() = 0;
    /// Why Java does not run here, one line for a person (empty while it does).
    virtual std::string UnavailableReason() = 0;
    /// Where classes are looked for, for messages about a missing one.
    virtual std::string ClassPath() = 0;
    /// Whether a class or interface of this binary name ("a.b.C") can be loaded.
    virtual bool HasClass(std::string_view className) = 0;
    /// A new object of the class through its constructor taking these arguments; empty on failure.
    virtual JavaObject NewObject(std::string_view className, std::initializer_list<JavaValue> arguments) = 0;
    /// Calls the void method of this name whose parameters are the arguments' types; false when
    /// the method could not be called or threw.
    virtual bool CallVoid(const JavaObject& target, std::string_view method, std::initializer_list<JavaValue> arguments) = 0;
    /// A proxy implementing the interface (binary name), or null when it cannot be made.
    virtual std::unique_ptr<JavaProxy> NewProxy(std::string_view interfaceName, JavaProxyHandler handler) = 0;

protected:
    friend class JavaObject;
    /// Lets go of a reference this bridge made.
    virtual void Release(void* reference) = 0;
};

} // namespace engine
