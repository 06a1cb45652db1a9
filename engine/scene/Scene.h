#pragma once
// The objects of one loaded scene and the per-frame passes over their components. The scene owns
// every object; destruction is deferred to the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/memory/PoolAllocator.h"

namespace engine {

class Component;
class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene new objects go into (the loaded scene).
    static Scene* Active() { return s_active; }
    static void SetActive(Scene* scene) { s_active = scene; }

    const std::string& Name() const { return _name; }

    /// Root objects in creation order.
    const std::vector<GameObject*>& Roots() const {
        CompactRoots();
        return _roots;
    }
    std::size_t ObjectCount() const { return _objects.size(); }
    /// The first root object with this name, or null.
    GameObject* FindRoot(const std::string& name) const;

    // Passes run by the main loop.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    /// Destroys what was marked for destruction this frame.
    void EndOfFrame();

    /// Destroys an object and its subtree at once. Use Destroy() during play; this is for pools
    /// and scene teardown.
    void DestroyImmediate(GameObject* object);

    /// Scenes by name: a builder creates a scene's objects. Loading happens at the end of the
    /// frame: every root not kept across loads is destroyed, then the builder runs.
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    /// False (and an error logged) for a name nobody registered; nothing changes then.
    bool LoadScene(const std::string& name);
    /// Keeps a root object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad(GameObject* root);

    /// While building (instantiating a template) components are not woken; EndBuild wakes the
    /// finished tree in hierarchy order.
    void BeginBuild() { _buildDepth++; }
    void EndBuild(GameObject* root);
    bool IsBuilding() const { return _buildDepth > 0; }

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);

    void Adopt(std::unique_ptr<GameObject> object);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    enum UpdatePhase { FIXED_PHASE = 0, FRAME_PHASE, LATE_PHASE, PHASE_COUNT };
    void AddLive(Component* component);
    void RemoveLive(Component* component);
    /// The component's kind does nothing in phase: it leaves that phase's list for good.
    void SkipPhase(Component* component, int phase);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyTree(GameObject* object);
    void CompactLive();
    void CompactRoots() const;
    void WakeTree(GameObject* object);
    void PerformLoad();
    template <typename Call> void ForEachLive(int phase, Call call);

    static inline Scene* s_active = nullptr;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    mutable std::vector<GameObject*> _roots; ///< may hold holes (null) until compacted
    mutable bool _rootsHaveHoles = false;
    // The enabled components of active objects, in enabling order, one list per update phase
    // (fixed, frame, late). A component whose kind turns out to do nothing in a phase leaves
    // that phase's list, so a level of decorations costs the passes nothing.
    struct PhaseList {
        std::vector<Component*> items; ///< may hold holes (null) until compacted
        bool hasHoles = false;
    };
    PhaseList _phases[PHASE_COUNT];
    std::vector<Component*> _pendingStart;
    static constexpr std::size_t DESTROY_CAPACITY = 512;
    std::vector<GameObject*> _destroyObjects;
    std::vector<GameObject*> _destroyingObjects;        ///< the batch being destroyed now
    std::vector<Component*> _destroyingComponents;      ///< the batch being destroyed now
    std::vector<Component*> _destroyComponents;
    PooledVector<GameObject*> _builtRoots;  ///< roots instantiated while building, woken at the end
    std::string _pendingLoad;
    int _passDepth = 0;
    int _buildDepth = 0;
};

} // namespace engine
