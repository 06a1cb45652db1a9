#pragma once
// Components that want to know when a renderer on their own object comes on screen or leaves
// it inherit this besides engine::Component:
//   class EnemyGyroController : public engine::Component, public engine::VisibilityEvents {...};
//
// The render system calls these once per change, during its visibility pass after the late
// updates: first for enabled renderers in the order they were enabled, then for those switched
// off since the last pass. A renderer that is disabled or whose object
// is deactivated counts as invisible: if it was visible, OnBecameInvisible follows at the next
// pass (also to listeners that are themselves inactive or disabled then). A destroyed renderer
// sends nothing more.
namespace engine {

class VisibilityEvents {
public:
    virtual ~VisibilityEvents() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

} // namespace engine
