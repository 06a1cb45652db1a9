/*
 * Runs Java inside the process through JNI, loading the VM library at run time with dlopen. Start
 * makes one attempt under _startLock, and the public calls go through it before they touch _vm.
 * Each call then gets its thread's environment from Vm::Env, opens a LocalFrame, turns JavaValue
 * arguments into a signature and matching JNI values, and clears any Java exception into a log
 * line or a plain result. Calls from Java arrive in ProxyCall, which finds the C++ handler by
 * number in the shared ProxyRegistry. Objects that outlive a call are held as global references
 * inside JavaObject.
 */
#include "engine/platform/JniJavaBridge.h"

#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Utf8.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVms = jint (*)(JavaVM**, jsize, jsize*);

// Used for looking up a thread's environment, for attaching a thread and for creating the VM, so
// the three agree.
constexpr jint JNI_VERSION = JNI_VERSION_1_8;
/// Local references one bridge call may hold at once.
constexpr jint LOCAL_FRAME = 32;

// ---- texts between UTF-8 and Java's UTF-16 (JNI's "modified UTF-8" differs for NUL and for
// characters outside the basic plane, so the bridge converts itself)

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // The loop has no step of its own: Decode moves i past the character it read.
        char32_t code = utf8::Decode(text, i);
        if (code >= 0x10000) {
            // Splits a character beyond 0xFFFF into a surrogate pair: 0x1F600 less 0x10000 is
            // 0xF600, whose upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give
            // 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

// Each branch puts the high bits in the lead byte and six bits in each byte after it: 0xE9 becomes
// C3 A9, 0x20AC becomes E2 82 AC. Surrogates must be dealt with before this, as ToUtf8 does, since
// UTF-8 has no form for them.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

/// A Java string as UTF-8; null is the empty text.
std::string ToUtf8(JNIEnv* env, jstring text) {
    std::string out;
    if (text == nullptr) return out;
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Copies the units into our own buffer, so nothing has to be released to the VM afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A high surrogate counts only with a low one right behind it: 0xD83D 0xDE00 gives 0x10000
        // + 0xF400 + 0x200 = 0x1F600, and the extra step skips the second unit.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            // Java strings may hold half a pair; it becomes the replacement character, so the
            // result stays valid UTF-8.
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

// The length is passed along, so a NUL inside the text does not end it. The result is a local
// reference that the caller's frame frees.
jstring NewJavaString(JNIEnv* env, std::string_view text) {
    const std::u16string units = ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

/// "a.b.C" as JNI spells class names, "a/b/C".
std::string SlashName(std::string_view binaryName) {
    // Only dots change, so a nested class keeps its dollar sign: "a.b.C$D" becomes "a/b/C$D".
    std::string name(binaryName);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

/// The parameter list of a method taking these arguments, "(Ljava/lang/String;Z)".
std::string Parameters(std::initializer_list<JavaValue> arguments) {
    // Callers append the return type. JNI matches the text exactly, so an object counts as its
    // TypeName() and not as its actual class: an Int and an object typed "a.b.C" give
    // "(ILa/b/C;)", and no arguments give "()".
    std::string signature = "(";
    for (const JavaValue& value : arguments) {
        switch (value.GetKind()) {
        case JavaValue::Kind::String: signature += "Ljava/lang/String;"; break;
        case JavaValue::Kind::Boolean: signature += 'Z'; break;
        case JavaValue::Kind::Int: signature += 'I'; break;
        case JavaValue::Kind::Float: signature += 'F'; break;
        case JavaValue::Kind::Object:
            signature += 'L';
            signature += SlashName(value.ObjectValue() != nullptr ? value.ObjectValue()->TypeName() : "java.lang.Object");
            signature += ';';
            break;
        }
    }
    return signature + ")";
}

/// The arguments as JNI values; strings become local references of the current frame.
std::vector<jvalue> Values(JNIEnv* env, std::initializer_list<JavaValue> arguments) {
    // Keeps the order and kinds that Parameters wrote, because JNI reads each value as the
    // signature says and does not check it. Objects are passed by the reference their handle owns,
    // so the handles must live through the call.
    std::vector<jvalue> values;
    values.reserve(arguments.size());
    for (const JavaValue& value : arguments) {
        jvalue v{};
        switch (value.GetKind()) {
        case JavaValue::Kind::String: v.l = NewJavaString(env, value.Text()); break;
        case JavaValue::Kind::Boolean: v.z = value.BooleanValue() ? JNI_TRUE : JNI_FALSE; break;
        case JavaValue::Kind::Int: v.i = value.IntValue(); break;
        case JavaValue::Kind::Float: v.f = value.FloatValue(); break;
        case JavaValue::Kind::Object:
            v.l = value.ObjectValue() != nullptr ? static_cast<jobject>(value.ObjectValue()->Reference()) : nullptr;
            break;
        }
        values.push_back(v);
    }
    return values;
}

/// What a pending Java exception says, with the exception cleared; empty when there is none.
std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else is asked, because JNI allows very few calls while an exception
    // is pending.
    env->ExceptionClear();
    std::string text = "an exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString is Java code and may throw as well; that second exception is cleared and the
        // general text stays.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (said != nullptr) text = ToUtf8(env, said);
        env->DeleteLocalRef(said);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

/// A local reference frame for one bridge call: whatever the call made locally goes with it.
class LocalFrame {
public:
    // A failed push leaves an OutOfMemoryError pending, which would spoil the next JNI call. The
    // frame then tests false and pops nothing.
    explicit LocalFrame(JNIEnv* env) : _env(env), _pushed(env->PushLocalFrame(LOCAL_FRAME) == 0) {
        if (!_pushed) env->ExceptionClear();
    }
    ~LocalFrame() {
        // A native thread attached to the VM does not return into Java, where local references
        // would be freed, so without this they would pile up call after call.
        if (_pushed) _env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    explicit operator bool() const { return _pushed; }

private:
    JNIEnv* _env;
    bool _pushed;
};

// ---- proxies: each proxy's handler is found by the number its Java handler carries

struct ProxyRegistry {
    std::mutex lock; ///< held while a handler runs, so a proxy that goes waits for its calls
    std::unordered_map<jlong, JavaProxyHandler*> handlers;
    // Numbers only go up and are not handed out again, so a late call for a proxy that is gone
    // cannot reach a newer one.
    jlong nextId = 1;
};

ProxyRegistry& Proxies() {
    // Never destroyed: a Java thread may call a proxy while the process exits.
    static ProxyRegistry* registry = new ProxyRegistry();
    return *registry;
}

/// The native method of the Java invocation handler: one call of a proxied method.
void JNICALL ProxyCall(JNIEnv* env, jclass, jlong id, jstring method, jobjectArray arguments) {
    // The texts are copied out of Java before the registry lock is taken, so the lock covers just
    // the lookup and the handler.
    const std::string name = ToUtf8(env, method);
    const jsize count = arguments != nullptr ? env->GetArrayLength(arguments) : 0;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(arguments, i));
        texts.push_back(ToUtf8(env, text));
        // Freed in each round, so a long argument list does not fill up the local references of
        // this native call.
        env->DeleteLocalRef(text);
    }
    // Made once texts is complete, since growing it could move the strings. The views end with
    // this call, so a handler must copy what it wants to keep.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    ProxyRegistry& proxies = Proxies();
    // Held until the handler returns. A handler that made or destroyed a proxy would need this
    // same lock, which its own thread already holds.
    std::lock_guard lock(proxies.lock);
    auto found = proxies.handlers.find(id);
    if (found == proxies.handlers.end()) return; // the proxy is gone; the call reaches nothing
    // The caller is Java code, and a C++ exception must not travel through the VM's frames.
    try {
        (*found->second)(name, views);
    } catch (const std::exception& error) {
        Log::Error("[Java] A proxy's handler of ", name, " failed: ", error.what());
    } catch (...) {
        Log::Error("[Java] A proxy's handler of ", name, " failed");
    }
}

// Follows the link to the running program, so the answer does not depend on the current directory:
// /opt/game/bin/game gives /opt/game/bin.
std::string ExecutableFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

/// Resident memory of the process in kilobytes, 0 when unknown.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two numbers count pages: the whole size, then the resident part.
    if (!(statm >> pages >> resident)) return 0;
    // With pages of 4096 bytes, 5000 resident pages are 5000 * 4 = 20000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string LibraryUnder(const fs::path& home) { return (home / "lib" / "server" / "libjvm.so").string(); }

} // namespace

struct JniJavaBridge::Vm {
    void* library = nullptr;
    JavaVM* vm = nullptr;
    jclass handlerClass = nullptr; ///< global reference
    jmethodID newProxy = nullptr;  ///< static Object newProxy(String interfaceName, long id)

    /// The calling thread's environment, attaching the thread (as a daemon, so it never holds
    /// the VM up) when it is new to Java; null when that fails.
    JNIEnv* Env() const {
        JNIEnv* env = nullptr;
        // A thread that Java already knows, the one that created the VM included, gets its
        // environment here and is not attached again.
        const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION);
        if (state == JNI_OK) return env;
        // Attaching mends only a detached thread; another state, such as an unsupported version,
        // would stay as it is.
        if (state != JNI_EDETACHED) return nullptr;
        JavaVMAttachArgs args{JNI_VERSION, const_cast<char*>("spinbrawl-native"), nullptr};
        if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        // Detached when the thread ends, so the VM does not keep a record of a dead thread.
        struct Detach {
            JavaVM* vm = nullptr;
            ~Detach() {
                if (vm != nullptr) vm->DetachCurrentThread();
            }
        };
        // Set only for threads attached just above. A thread that Java started or attached itself
        // returned earlier, so it is not detached behind Java's back.
        thread_local Detach detach;
        detach.vm = vm;
        return env;
    }
};

/// A proxy made by this bridge: the handler it forwards to, under its number.
class JniJavaProxy final : public JavaProxy {
public:
    // The number and handler come first and the Java object later through Adopt, because making
    // that object needs the number. Until then Object() is an empty handle.
    JniJavaProxy(jlong id, JavaProxyHandler handler) : _id(id), _handler(std::move(handler)) {}
    ~JniJavaProxy() override {
        // Waiting for the lock lets a running handler finish. The entry goes before the members
        // do, so the registry does not point at a destroyed handler.
        ProxyRegistry& proxies = Proxies();
        std::lock_guard lock(proxies.lock);
        proxies.handlers.erase(_id);
    }
    const JavaObject& Object() const override { return _object; }

    jlong Id() const { return _id; }
    // The registry keeps this pointer, so the proxy must stay at one address for as long as it is
    // registered.
    JavaProxyHandler* Handler() { return &_handler; }
    void Adopt(JavaObject object) { _object = std::move(object); }

private:
    jlong _id;
    JavaProxyHandler _handler;
    JavaObject _object;
};

JniJavaBridge::JniJavaBridge() = default;
JniJavaBridge::~JniJavaBridge() = default;

std::string JniJavaBridge::FindJvmLibrary(std::string& why) {
    // A JAVA_HOME that is set settles the matter: when it has no library the search ends here
    // instead of quietly taking another Java, and the reason names the setting.
    if (const char* home = std::getenv("JAVA_HOME"); home != nullptr && *home != '\0') {
        const std::string library = LibraryUnder(home);
        if (fs::exists(library)) return library;
        why = "JAVA_HOME is " + std::string(home) + ", which has no lib/server/libjvm.so";
        return {};
    }
    if (const std::string library = LibraryUnder("/usr/lib/jvm/default-java"); fs::exists(library)) return library;
    if (const char* path = std::getenv("PATH"); path != nullptr) {
        std::string_view rest(path);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            // Steps past the colon; after the last folder the rest becomes empty and the loop
            // ends.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            // An empty entry means the current directory in a PATH; it is skipped.
            if (folder.empty()) continue;
            const fs::path java = fs::path(folder) / "java";
            if (access(java.c_str(), X_OK) != 0) continue;
            std::error_code error;
            const fs::path real = fs::canonical(java, error); // <home>/bin/java behind the alternatives' links
            if (error) continue;
            // Two levels up from the real program is the Java home: /usr/lib/jvm/x/bin/java leads
            // to /usr/lib/jvm/x. A java without the VM library there is passed over and the next
            // folder is tried.
            const std::string library = LibraryUnder(real.parent_path().parent_path());
            if (fs::exists(library)) return library;
        }
    }
    why = "no Java found: JAVA_HOME is not set, /usr/lib/jvm/default-java is missing and no java on PATH has a "
          "lib/server/libjvm.so (install openjdk-17-jdk-headless)";
    return {};
}

std::string JniJavaBridge::JarFolder(const std::string& programFolder) {
    // A jar beside the program wins over the installed one. When neither exists this folder is
    // still the answer, so the message about the missing class names a place to look.
    const fs::path beside = fs::path(programFolder) / "java";
    std::error_code error;
    if (fs::is_regular_file(beside / BRIDGE_JAR, error)) return beside.string();
    const fs::path installed = (fs::path(programFolder) / INSTALLED_JAR_FOLDER).lexically_normal();
    if (fs::is_regular_file(installed / BRIDGE_JAR, error)) return installed.string();
    return beside.string();
}

std::string JniJavaBridge::ClassPath() {
    std::lock_guard lock(_startLock);
    // Worked out once; later changes to the environment or the folder have no effect, and messages
    // show the path that Start used.
    if (!_classPath.empty()) return _classPath;
    const fs::path folder = JarFolder(ExecutableFolder());
    std::vector<std::string> jars{(folder / BRIDGE_JAR).string()};
    if (const char* extra = std::getenv(CLASS_PATH_VARIABLE); extra != nullptr) {
        // Unset and empty differ: unset adds the other jars of the folder, empty leaves the
        // bridge's jar alone, and a text is added as it stands, so it may name several entries.
        if (*extra != '\0') jars.emplace_back(extra);
    } else {
        std::vector<std::string> others;
        std::error_code error;
        // With the error code given, a missing folder yields no entries instead of throwing. The
        // bridge's jar is left out because it already stands first.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".jar" && entry.path().filename() != BRIDGE_JAR) others.push_back(entry.path().string());
        std::sort(others.begin(), others.end()); // the same order on every run
        jars.insert(jars.end(), others.begin(), others.end());
    }
    // Joins with colons and none in front: "/g/a.jar" and "/g/b.jar" give "/g/a.jar:/g/b.jar".
    for (const std::string& jar : jars) _classPath += (_classPath.empty() ? "" : ":") + jar;
    return _classPath;
}

bool JniJavaBridge::Start() {
    // Asked for before the lock is taken, because ClassPath takes _startLock itself.
    const std::string classPath = ClassPath();
    std::lock_guard lock(_startLock);
    // One attempt per bridge: a failure is final and its reason stays in _why. A thread that asks
    // during the start waits at the lock and then gets the same answer.
    if (_tried) return _vm != nullptr;
    _tried = true;

    const std::string libraryPath = FindJvmLibrary(_why);
    if (libraryPath.empty()) return false;
    // What starting Java costs, loading its library included.
    const auto startedAt = std::chrono::steady_clock::now();
    const long residentBefore = ResidentKilobytes();
    auto vm = std::make_unique<Vm>();
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols from serving other libraries.
    vm->library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (vm->library == nullptr) {
        const char* error = dlerror();
        _why = "cannot load " + libraryPath + ": " + (error != nullptr ? error : "unknown error");
        return false;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(vm->library, "JNI_CreateJavaVM"));
    auto created = reinterpret_cast<GetCreatedJavaVms>(dlsym(vm->library, "JNI_GetCreatedJavaVMs"));
    if (create == nullptr || created == nullptr) {
        _why = libraryPath + " is not a Java VM library (no JNI_CreateJavaVM)";
        return false;
    }

    JNIEnv* env = nullptr;
    jsize running = 0;
    // A VM one process already runs (a host that embeds us) is the one to use: there can be only one.
    if (created(&vm->vm, 1, &running) == JNI_OK && running > 0) {
        // This VM's options were fixed when it started, so classPath is not applied to it and the
        // bridge's class must already be within its reach.
        env = vm->Env();
    } else {
        std::string classPathOption = "-Djava.class.path=" + classPath;
        std::vector<std::string> texts = {
            classPathOption,
            "-Xrs",                   // the game keeps its own interrupt and termination signals
            "-Xmx64m",                // the bridge's objects are few and small
            "-XX:+UseSerialGC",       // no collector threads of its own beside the game's
            "-XX:TieredStopAtLevel=1", // the quick compiler alone: a faster start, less memory
            "-XX:-UsePerfData",       // no shared statistics file in /tmp
            "-Djava.awt.headless=true",
        };
        std::vector<JavaVMOption> options;
        // The options point into the strings, so the list must be complete before this loop and
        // must live until the VM has been created.
        for (std::string& text : texts) options.push_back({text.data(), nullptr});
        JavaVMInitArgs args{};
        args.version = JNI_VERSION;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        // An option the VM does not know makes the start fail with an error instead of being
        // dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        const jint result = create(&vm->vm, reinterpret_cast<void**>(&env), &args);
        if (result != JNI_OK) {
            _why = "the Java VM of " + libraryPath + " did not start (JNI error " + std::to_string(result) + ")";
            return false;
        }
    }
    // Comes up for a VM that was already running, when Env could not attach this thread.
    if (env == nullptr) {
        _why = "this thread cannot join the Java VM of " + libraryPath;
        return false;
    }

    LocalFrame frame(env);
    jclass handler = env->FindClass(SlashName(HANDLER_CLASS).c_str());
    if (handler == nullptr) {
        TakeException(env);
        _why = std::string("the bridge's class ") + HANDLER_CLASS + " is not on the class path " + classPath;
        return false;
    }
    // Binds the Java method "call" to ProxyCall directly, so no exported function name is needed.
    // The signature is a long, a String and a String array with no result, and must match
    // ProxyCall's parameters after the class.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("call"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&ProxyCall)},
    };
    vm->newProxy = env->GetStaticMethodID(handler, "newProxy", "(Ljava/lang/String;J)Ljava/lang/Object;");
    // The order matters: when the method was not found its exception is pending, and
    // RegisterNatives is then not called. TakeException adds Java's own words in either case.
    if (vm->newProxy == nullptr || env->RegisterNatives(handler, natives, 1) != JNI_OK) {
        _why = "the bridge's class " + std::string(HANDLER_CLASS) + " does not match this program: " + TakeException(env);
        return false;
    }
    // The local reference ends with the frame. The global one also keeps the class loaded, without
    // which the newProxy method ID would lose its meaning.
    vm->handlerClass = static_cast<jclass>(env->NewGlobalRef(handler));

    const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt).count();
    Log::Info("[Java] Java VM ", libraryPath, " started in ", static_cast<long>(milliseconds), " ms, resident memory +",
              (ResidentKilobytes() - residentBefore) / 1024, " MB; class path ", classPath);
    // Set as the last step, so a _vm that is not null has its class, its method ID and its native
    // method in place.
    _vm = std::move(vm);
    return true;
}

bool JniJavaBridge::IsAvailable() { return Start(); }

std::string JniJavaBridge::UnavailableReason() {
    // Start must be over before the lock is taken here, since it locks _startLock too.
    if (Start()) return {};
    std::lock_guard lock(_startLock);
    return _why;
}

bool JniJavaBridge::HasClass(std::string_view className) {
    if (!Start()) return false;
    JNIEnv* env = _vm->Env();
    if (env == nullptr) return false;
    LocalFrame frame(env);
    const bool found = env->FindClass(SlashName(className).c_str()) != nullptr;
    TakeException(env); // NoClassDefFoundError is the answer, not a fault
    return found;
}

JavaObject JniJavaBridge::NewObject(std::string_view className, std::initializer_list<JavaValue> arguments) {
    if (!Start()) return {};
    JNIEnv* env = _vm->Env();
    if (env == nullptr) return {};
    LocalFrame frame(env);
    if (!frame) return {};
    jclass type = env->FindClass(SlashName(className).c_str());
    if (type == nullptr) {
        Log::Error("[Java] Class ", className, " cannot be found: ", TakeException(env));
        return {};
    }
    // To JNI a constructor is a void method named "<init>", hence the V: a text and an Int give
    // "(Ljava/lang/String;I)V".
    const std::string signature = Parameters(arguments) + "V";
    jmethodID constructor = env->GetMethodID(type, "<init>", signature.c_str());
    if (constructor == nullptr) {
        TakeException(env);
        Log::Error("[Java] ", className, " has no constructor ", signature);
        return {};
    }
    const std::vector<jvalue> values = Values(env, arguments);
    jobject made = env->NewObjectA(type, constructor, values.data());
    // The exception is taken before any further JNI call. A null result without one is a failure
    // as well.
    if (std::string thrown = TakeException(env); !thrown.empty() || made == nullptr) {
        Log::Error("[Java] new ", className, " threw ", thrown);
        return {};
    }
    // The global reference outlives the frame that is about to free made. The class name becomes
    // the TypeName under which later calls pass this object.
    return JavaObject(this, env->NewGlobalRef(made), std::string(className));
}

bool JniJavaBridge::CallVoid(const JavaObject& target, std::string_view method, std::initializer_list<JavaValue> arguments) {
    if (!target || !Start()) return false;
    JNIEnv* env = _vm->Env();
    if (env == nullptr) return false;
    LocalFrame frame(env);
    if (!frame) return false;
    const auto object = static_cast<jobject>(target.Reference());
    // The lookup starts at the object's actual class, so inherited methods are found, and methods
    // of an interface it was typed as.
    jclass type = env->GetObjectClass(object);
    const std::string signature = Parameters(arguments) + "V";
    jmethodID id = env->GetMethodID(type, std::string(method).c_str(), signature.c_str());
    if (id == nullptr) {
        TakeException(env);
        Log::Error("[Java] ", target.TypeName(), " has no method void ", method, signature);
        return false;
    }
    const std::vector<jvalue> values = Values(env, arguments);
    // CallVoidMethodA reports a throw only as a pending exception, so the check that follows is
    // what decides the result.
    env->CallVoidMethodA(object, id, values.data());
    if (std::string thrown = TakeException(env); !thrown.empty()) {
        Log::Error("[Java] ", target.TypeName(), ".", method, " threw ", thrown);
        return false;
    }
    return true;
}

std::unique_ptr<JavaProxy> JniJavaBridge::NewProxy(std::string_view interfaceName, JavaProxyHandler handler) {
    if (!Start()) return nullptr;
    JNIEnv* env = _vm->Env();
    if (env == nullptr) return nullptr;
    LocalFrame frame(env);
    if (!frame) return nullptr;
    ProxyRegistry& proxies = Proxies();
    std::unique_ptr<JniJavaProxy> proxy;
    {
        // Registered before Java learns the number, so a call that comes at once finds its
        // handler. The lock is let go before Java runs, as ProxyCall needs it.
        std::lock_guard lock(proxies.lock);
        proxy = std::make_unique<JniJavaProxy>(proxies.nextId++, std::move(handler));
        proxies.handlers.emplace(proxy->Id(), proxy->Handler());
    }
    jstring name = NewJavaString(env, interfaceName);
    // Java gets the interface by its dotted name, not in slash form, and keeps the number to hand
    // back with each call.
    jobject made = env->CallStaticObjectMethod(_vm->handlerClass, _vm->newProxy, name, proxy->Id());
    if (std::string thrown = TakeException(env); !thrown.empty() || made == nullptr) {
        Log::Error("[Java] A proxy of ", interfaceName, " cannot be made: ", thrown);
        return nullptr; // the registration goes with the proxy
    }
    // The interface, not the proxy's generated class, becomes the TypeName, so Parameters matches
    // methods declared to take that interface.
    proxy->Adopt(JavaObject(this, env->NewGlobalRef(made), std::string(interfaceName)));
    return proxy;
}

// May run on whichever thread drops the handle; Env attaches it first when Java does not know it.
void JniJavaBridge::Release(void* reference) {
    if (_vm == nullptr) return;
    JNIEnv* env = _vm->Env();
    if (env != nullptr) env->DeleteGlobalRef(static_cast<jobject>(reference));
}

} // namespace engine
