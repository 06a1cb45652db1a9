#pragma once
// Timed routines: sequences that span frames, written as C++20 coroutines.
//
//   Routine Chest::Open() {
//       co_await WaitForSeconds{CHEST_OPEN_DURATION};   // game time
//       co_await WaitForSecondsRealtime{0.5f};          // real time
//       co_await WaitForNextFrame{};
//       co_await WaitForFixedStep{};
//       co_await Spray();                               // a nested routine, to its end
//   }
//   handle = StartRoutine(Open());
//
// A routine runs to its first wait at once when started, then resumes from the scheduler's
// passes: frame waits after the frame's updates, fixed-step waits after each fixed step's updates.
// A routine never resumes in the same frame (or fixed step) in which it began to wait.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

struct WaitForSeconds {
    float seconds; ///< game time; never elapses while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds; ///< real time, whatever the time scale
};
struct WaitForNextFrame {};
struct WaitForFixedStep {};
/// A condition handed from a wait to the routine awaiting it. Every temporary of a co_await
/// expression must be trivially destructible: this compiler destroys those temporaries a second
/// time when the routine is destroyed while suspended there (stopped, or its owner gone), so a
/// temporary that owned something would free it twice. Hence the condition goes onto the heap
/// with the wait and the awaiting routine takes it over at once (a wait is for awaiting, once),
/// and a condition whose captures own something (a shared_ptr, a string) is named before the
/// co_await and passed by name, which the assertion below insists on:
///
///   auto answered = [request] { return request->IsDone(); };
///   co_await WaitUntil{answered};
class WaitCondition {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, WaitCondition>)
    WaitCondition(F&& condition) : _condition(new std::function<bool()>(std::forward<F>(condition))) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a wait's condition that owns its captures must be a named local, not a temporary");
    }
    std::function<bool()>* Take() const { return _condition; }

private:
    std::function<bool()>* _condition;
};
/// Resumes in the first frame pass in which the condition holds.
struct WaitUntil {
    WaitCondition condition;
};
/// Resumes in the first frame pass in which the condition no longer holds.
struct WaitWhile {
    WaitCondition condition;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, FixedStep, Until, While, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;             ///< for GameTime and RealTime waits, seconds
        std::unique_ptr<std::function<bool()>> condition;
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitForFixedStep);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);

        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        /// Starts the nested routine under the same owner and waits for its end.
        ChildAwaiter await_transform(Routine child);

        // Frames come from the slab pool (engine/memory) so that starting routines in steady play
        // does not reach the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Names a started routine; it stays valid (and simply reports not running) after the end.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
};

} // namespace engine
