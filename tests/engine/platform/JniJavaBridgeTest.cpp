// The Java bridge against a real Java VM started in this process: objects made by class name,
// void calls by name, proxies that Java calls on its own threads, and every failure logged and
// survived. The Java side is the Java class library's own Thread and Runnable.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JniJavaBridge.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using engine::JavaBridge;
using engine::JavaObject;
using engine::JavaValue;

class JniJavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Java().IsAvailable())
            GTEST_SKIP() << "No Java VM here (" << Java().UnavailableReason() << "); install openjdk-17-jdk-headless";
    }
    static JavaBridge& Java() { return JavaBridge::Instance(); }

    /// What a proxy heard: the method and the thread it ran on.
    struct Heard {
        std::mutex lock;
        std::vector<std::pair<std::string, std::thread::id>> calls;
        std::size_t Count() {
            std::lock_guard guard(lock);
            return calls.size();
        }
    };
    static engine::JavaProxyHandler Recorder(Heard& heard) {
        return [&heard](std::string_view method, std::span<const std::string_view>) {
            std::lock_guard guard(heard.lock);
            heard.calls.emplace_back(std::string(method), std::this_thread::get_id());
        };
    }
    /// Waits for Java's threads (a time-out only ends a test that would hang; nothing is timed).
    static bool WaitFor(Heard& heard, std::size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (heard.Count() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return heard.Count() >= count;
    }

    engine::ScopedLogCapture log{engine::LogLevel::Info};
};

TEST_F(JniJavaBridgeTest, AProxyIsCalledOnTheCallingThreadAndOnAThreadJavaStarted) {
    Heard heard;
    std::unique_ptr<engine::JavaProxy> runnable = Java().NewProxy("java.lang.Runnable", Recorder(heard));
    ASSERT_NE(runnable, nullptr);
    EXPECT_EQ(runnable->Object().TypeName(), "java.lang.Runnable");
    JavaObject thread = Java().NewObject("java.lang.Thread", {JavaValue::Object(runnable->Object()), JavaValue::String("worker")});
    ASSERT_TRUE(thread);

    ASSERT_TRUE(Java().CallVoid(thread, "run", {}));
    ASSERT_EQ(heard.Count(), 1u) << "run() calls the proxy before it returns";
    EXPECT_EQ(heard.calls[0].first, "run");
    EXPECT_EQ(heard.calls[0].second, std::this_thread::get_id());

    ASSERT_TRUE(Java().CallVoid(thread, "start", {}));
    ASSERT_TRUE(WaitFor(heard, 2));
    EXPECT_EQ(heard.calls[1].first, "run");
    EXPECT_NE(heard.calls[1].second, std::this_thread::get_id()) << "the Java thread called it";
    EXPECT_TRUE(Java().CallVoid(thread, "join", {}));
}

TEST_F(JniJavaBridgeTest, WhatJavaCannotDoIsLoggedAndTheBridgeGoesOn) {
    EXPECT_TRUE(Java().HasClass("java.lang.Runnable"));
    EXPECT_FALSE(Java().HasClass("no.such.Klass"));
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, engine::LogLevel::Warning) << "asking is not a fault: " << entry.message;

    EXPECT_FALSE(Java().NewObject("no.such.Klass", {}));
    EXPECT_TRUE(log.Contains("[Java] Class no.such.Klass cannot be found: java.lang.NoClassDefFoundError: no/such/Klass"));
    EXPECT_FALSE(Java().NewObject("java.lang.Thread", {JavaValue::Float(1.0f)}));
    EXPECT_TRUE(log.Contains("[Java] java.lang.Thread has no constructor (F)V"));
    EXPECT_EQ(Java().NewProxy("no.such.Callback", {}), nullptr);
    EXPECT_TRUE(log.Contains("[Java] A proxy of no.such.Callback cannot be made: java.lang.ClassNotFoundException: no.such.Callback"));
    EXPECT_EQ(Java().NewProxy("java.lang.Thread", {}), nullptr) << "a class is not an interface";

    JavaObject thread = Java().NewObject("java.lang.Thread", {});
    ASSERT_TRUE(thread);
    EXPECT_FALSE(Java().CallVoid(thread, "run", {JavaValue::Int(3)}));
    EXPECT_TRUE(log.Contains("[Java] java.lang.Thread has no method void run(I)V"));
    EXPECT_FALSE(Java().CallVoid(JavaObject(), "run", {})) << "no object, no call";

    // A thread starts once; the second start throws inside Java.
    ASSERT_TRUE(Java().CallVoid(thread, "start", {}));
    log.Clear();
    EXPECT_FALSE(Java().CallVoid(thread, "start", {}));
    EXPECT_TRUE(log.Contains("[Java] java.lang.Thread.start threw java.lang.IllegalThreadStateException")) << log.Entries().size();
    EXPECT_TRUE(Java().CallVoid(thread, "join", {})) << "the exception was cleared: the next call works";
}

TEST_F(JniJavaBridgeTest, AProxyThatIsGoneReachesNothing) {
    std::atomic<int> calls = 0;
    auto runnable = Java().NewProxy("java.lang.Runnable", [&calls](std::string_view, std::span<const std::string_view>) { ++calls; });
    ASSERT_NE(runnable, nullptr);
    JavaObject thread = Java().NewObject("java.lang.Thread", {JavaValue::Object(runnable->Object())});
    ASSERT_TRUE(thread);
    ASSERT_TRUE(Java().CallVoid(thread, "run", {}));
    EXPECT_EQ(calls, 1);
    runnable.reset(); // the Java thread object still holds the Java proxy
    EXPECT_TRUE(Java().CallVoid(thread, "run", {}));
    EXPECT_EQ(calls, 1);
}

TEST_F(JniJavaBridgeTest, AThreadNewToJavaIsAttachedForItsCalls) {
    Heard heard;
    auto runnable = Java().NewProxy("java.lang.Runnable", Recorder(heard));
    ASSERT_NE(runnable, nullptr);
    std::thread native([&] {
        JavaObject thread = Java().NewObject("java.lang.Thread", {JavaValue::Object(runnable->Object())});
        if (thread) Java().CallVoid(thread, "run", {});
    }); // ends detached from the VM
    native.join();
    ASSERT_EQ(heard.Count(), 1u);
    EXPECT_NE(heard.calls[0].second, std::this_thread::get_id());
}

// Texts cross to Java and back as the text drawer reads them: a valid one whole, and every byte
// of a broken sequence as one replacement character, never as a character it does not spell.
TEST_F(JniJavaBridgeTest, TextsReachJavaAndComeBackAsTheGameReadsThem) {
    std::mutex lock;
    std::string heard;
    auto handler = Java().NewProxy("org.xml.sax.ContentHandler",
                                   [&](std::string_view, std::span<const std::string_view> arguments) {
                                       std::lock_guard guard(lock);
                                       heard = arguments.empty() ? "<none>" : std::string(arguments[0]);
                                   });
    ASSERT_NE(handler, nullptr);
    const std::string R = "\xEF\xBF\xBD"; // U+FFFD
    struct Case {
        const char* name;
        std::string sent;
        std::string back;
    };
    const Case cases[] = {
        {"plain, Chinese and beyond the basic plane", "x3 \xE9\x87\x91 \xF0\x9F\x98\x80", "x3 \xE9\x87\x91 \xF0\x9F\x98\x80"},
        {"overlong NUL", "a\xC0\x80" "b", "a" + R + R + "b"},
        {"a surrogate spelt out", "\xED\xA0\x80", R + R + R},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"cut short", "ok\xE9\x87", "ok" + R + R},
        {"a continuation byte that is not one", "\xC3(", R + "("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Java().CallVoid(handler->Object(), "skippedEntity", {JavaValue::String(c.sent)}));
        std::lock_guard guard(lock);
        EXPECT_EQ(heard, c.back);
    }
}

// Where the jars are looked for, in the build tree's layout (beside the program) and an installed
// game's (<prefix>/bin and <prefix>/share/spinbrawl/java).
struct JarLayout {
    const char* name;
    bool beside;    ///< the bridge's jar in bin/java
    bool installed; ///< the bridge's jar in share/spinbrawl/java
    const char* found; ///< the folder looked in, under the root
};
void PrintTo(const JarLayout& c, std::ostream* os) { *os << c.name; }

class JniJarFolder : public ::testing::TestWithParam<JarLayout> {};

TEST_P(JniJarFolder, IsBesideTheProgramInABuildTreeAndUnderThePrefixWhenInstalled) {
    testutil::TempDirectory root;
    const std::filesystem::path bin = root.Path() / "bin";
    std::filesystem::create_directories(bin / "java");
    std::filesystem::create_directories(root.Path() / "share/spinbrawl/java");
    if (GetParam().beside) testutil::TempDirectory::WriteFile(bin / "java" / engine::JniJavaBridge::BRIDGE_JAR, "jar");
    if (GetParam().installed)
        testutil::TempDirectory::WriteFile(root.Path() / "share/spinbrawl/java" / engine::JniJavaBridge::BRIDGE_JAR, "jar");
    EXPECT_EQ(engine::JniJavaBridge::JarFolder(bin.string()), (root.Path() / GetParam().found).string());
}

INSTANTIATE_TEST_SUITE_P(Layouts, JniJarFolder,
                         ::testing::Values(JarLayout{"BuildTree", true, false, "bin/java"},
                                           JarLayout{"Installed", false, true, "share/spinbrawl/java"},
                                           JarLayout{"BothPreferTheProgramsOwn", true, true, "bin/java"},
                                           JarLayout{"NeitherNamesTheFolderBesideIt", false, false, "bin/java"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
