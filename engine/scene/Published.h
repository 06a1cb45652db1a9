#pragma once
// Publishes the one live instance of a scene component in a static `instance` field from the
// moment it is created until it is destroyed, the way the game's managers are reached:
//   class GameManager : public engine::Component, public engine::Published<GameManager> {...};
//   GameManager::instance->RestartLevel(level);
namespace engine {

template <typename T> class Published {
public:
    /// Reads like a T* (null when there is none). It holds the base pointer and converts on use,
    /// because the derived object is not complete yet when the base constructor publishes it.
    class Pointer {
    public:
        T* Get() const { return _published ? static_cast<T*>(_published) : nullptr; }
        operator T*() const { return Get(); }
        T* operator->() const { return Get(); }
        T& operator*() const { return *Get(); }
        explicit operator bool() const { return _published != nullptr; }

    private:
        friend class Published;
        Published* _published = nullptr;
    };

    static inline Pointer instance;

protected:
    Published() { instance._published = this; }
    ~Published() {
        if (instance._published == this) instance._published = nullptr;
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;
};

} // namespace engine
