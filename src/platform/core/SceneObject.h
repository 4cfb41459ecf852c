#pragma once
// SceneObject: a named node of a scene with an active flag, a parent, ordered children,
// a rect transform and owned components. Objects are made detached (`create`), filled in,
// then put into the live world (a scene build, `instantiate`, or `addChild` under a live
// parent), which wakes their components. A parent owns its children; the scene manager owns
// the roots. Destroying takes effect at the end of the frame. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject final : public Object {
public:
    static std::unique_ptr<SceneObject> create(std::string name);
    explicit SceneObject(std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return _parent; }
    std::size_t childCount() const { return _children.size(); }
    SceneObject& child(std::size_t index) const { return *_children.at(index); }
    SceneObject* findChild(std::string_view name) const; // direct child by exact name
    int siblingIndex() const;
    bool isDescendantOf(const SceneObject& ancestor) const;

    // Takes ownership of a detached object as the last child; wakes it if this is live.
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    SceneObject& createChild(std::string name);
    // Moves a live or detached object under another parent. With worldPositionStays the
    // object keeps its place on screen.
    void setParent(SceneObject* newParent, bool worldPositionStays = true);

    RectTransform& rect() { return _rect; }
    const RectTransform& rect() const { return _rect; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attachComponent(std::move(component));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (auto& c : _components)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* getComponentInChildren() const; // self first, then depth first
    template <class T> T* getComponentInParent() const;   // self first, then ancestors
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool isLive() const { return _live; }
    bool isDestroyPending() const { return _destroyPending; }
    // This object or an ancestor is destroyed at the end of the frame.
    bool isBeingDestroyed() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (o->_destroyPending) return true;
        return false;
    }
    bool survivesLoads() const;
    // A root with this set is drawn and hit-tested after every root without it, so an
    // overlay that survives loads stays above each newly loaded scene. Read on roots only.
    bool drawOnTop() const { return _drawOnTop; }
    void setDrawOnTop(bool onTop) { _drawOnTop = onTop; }

private:
    // What only the engine does to an object: the scene manager moves objects in and out of
    // the live world and ends them, the frame loop walks their components, and the free
    // functions below copy, destroy and keep them.
    friend class SceneManager;
    friend class Engine;
    friend SceneObject& instantiate(const SceneObject& original, SceneObject* parent);
    friend void destroy(SceneObject* object);
    friend void dontDestroyOnLoad(SceneObject& object);

    // Copy of this subtree (detached), with Refs inside it remapped.
    std::unique_ptr<SceneObject> cloneSubtree() const;
    // Takes a child out of this object.
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);
    void setLiveRecursive(bool live);
    void markDestroyPending() { _destroyPending = true; }
    void setSurvivesLoads(bool survives) { _survivesLoads = survives; }
    // Ends the life of every component of the subtree before it is freed.
    void runDestroyCallbacks();
    void collectComponents(std::vector<Ref<Component>>& out, bool activeOnly) const;
    // The components of the active subtree that have not had their first run, in the order
    // collectComponents lists them: a started component never needs one again.
    void collectUnstarted(std::vector<Ref<Component>>& out) const;
    void attachComponent(std::unique_ptr<Component> component);
    void refreshActivation(); // wake, enable or disable components after a change
    void cloneInto(SceneObject& copy, RefRemap& remap) const;

    std::string _name;
    bool _active = true;
    bool _live = false;
    bool _destroyPending = false;
    bool _survivesLoads = false;
    bool _drawOnTop = false;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rect{*this};
};

template <class T> T* SceneObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& c : _children)
        if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T> T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

// Copies `original` and its subtree under `parent` (or as a scene root). The copy's
// components are woken when it is live and active; names are kept as they are.
SceneObject& instantiate(const SceneObject& original, SceneObject* parent);
// Destroys the object and its subtree at the end of the frame.
void destroy(SceneObject* object);
inline void destroy(SceneObject& object) { destroy(&object); }
// Keeps the object's root alive across scene loads.
void dontDestroyOnLoad(SceneObject& object);

} // namespace platform
