/*
 * Maintains the object tree and turns changes of parent, active flag or live flag into calls to
 * Component::settleLife. Each operation updates the links and flags first, then lets
 * setLiveRecursive or refreshActivation tell components whether they should be running. Ownership
 * goes down through unique_ptr, and _parent is a plain back pointer that must be changed together
 * with the child list. Destroying only marks and queues an object, while copying builds a detached
 * tree that wakes when it is added to a live place.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Changes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

std::unique_ptr<SceneObject> SceneObject::create(std::string name) {
    return std::make_unique<SceneObject>(std::move(name));
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, so their components never outlive the parent's.
    _children.clear();
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // take the components before the children.
    _components.clear();
    markStructureChanged();
}

// One inactive ancestor is enough to make the result false. Whether the object is live is not
// considered, so callers test _live separately.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_active) return false;
    return true;
}

// Setting the same value again does nothing, so no component is settled twice. On a detached
// object only the flag changes, and it takes effect when the object goes live.
void SceneObject::setActive(bool active) {
    if (_active == active) return;
    _active = active;
    markChanged();
    markStructureChanged();
    if (_live) refreshActivation();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

// An object without a parent reports 0, even when it is one of several roots.
int SceneObject::siblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    child->_parent = this;
    _children.push_back(std::move(child));
    markChanged();
    markStructureChanged();
    // Waking comes after linking, since activeInHierarchy must see the new ancestors.
    if (_live) ref.setLiveRecursive(true);
    return ref;
}

SceneObject& SceneObject::createChild(std::string name) { return addChild(create(std::move(name))); }

// The child's _live flag is left as it was; setParent relies on this to compare the state before
// and after a move.
std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    markChanged();
    markStructureChanged();
    return owned;
}

namespace {
// Local transform values that reproduce `canvas` under a parent with `parentCanvas`.
void keepPlaceOnScreen(SceneObject& object, const Affine2& canvas) {
    RectTransform& rt = object.rect();
    const Affine2 parentCanvas =
        object.parent() ? object.parent()->rect().canvasMatrix() : Affine2{};
    // The canvas matrix is the parent's times the local one, so the parent's inverse recovers the
    // local part. Under a parent scaled by 2, an object shown at scale 1 gets a local scale of
    // 0.5.
    const Affine2 local = parentCanvas.inverse() * canvas;
    const Vec2 scales = local.axisScales();
    // The 2D matrix knows nothing of z, so the old z scale is kept.
    rt.setLocalScale({scales.x, scales.y, rt.localScale().z});
    rt.setLocalEulerAngles({0, 0, local.rotationDegrees()});
    rt.setCanvasPosition(canvas.apply({0, 0}));
}
} // namespace

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
    // Moving an object under itself or its own descendant would make a loop that the upward parent
    // walks could never leave.
    if (newParent == _parent || newParent == this || (newParent && newParent->isDescendantOf(*this))) return;
    // Measured before detaching, because the canvas matrix depends on the current parent.
    const Affine2 before = _rect.canvasMatrix();
    const bool wasLive = _live;
    std::unique_ptr<SceneObject> self;
    if (_parent) {
        self = _parent->detachChild(*this);
    } else if (auto* engine = Engine::currentOrNull()) {
        self = engine->scenes().takeRoot(*this);
    }
    // A detached object with no parent is held by its creator's unique_ptr, which cannot be taken
    // over from here. Use addChild to hand such an object over.
    if (!self) {
        logLine("setParent: object '" + _name + "' has no owner to move it from");
        return;
    }
    if (newParent) {
        // Linked directly instead of through addChild, which would wake a live parent's new child
        // before its place on screen is restored.
        self->_parent = newParent;
        newParent->_children.push_back(std::move(self));
    } else {
        self->_live = false; // addRoot wakes it again below
        Engine::current().scenes().addRoot(std::move(self));
    }
    if (worldPositionStays) keepPlaceOnScreen(*this, before);
    markChanged();
    markStructureChanged();
    // A detached object moved under a live parent is woken, and a live one moved under a detached
    // parent is settled as not running. A move between live parents still needs a refresh, since
    // the new ancestors may be inactive where the old ones were active.
    const bool nowLive = newParent ? newParent->_live : true;
    if (nowLive != wasLive) setLiveRecursive(nowLive);
    else if (_live) refreshActivation();
}

// On a live, active object the component is settled before addComponent returns its reference.
// Fields it needs when waking must therefore come through its constructor, or the object must be
// filled in while detached.
void SceneObject::attachComponent(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    markStructureChanged();
    if (_live && activeInHierarchy()) Component::settleLife(Ref<Component>(ref), true, true);
}

// Only the topmost object's flag counts, so a child follows whatever root it currently sits under.
bool SceneObject::survivesLoads() const {
    const SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_survivesLoads;
}

// Flags are set across the whole subtree before any component is settled, so callbacks never see
// it half live.
void SceneObject::setLiveRecursive(bool live) {
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->_live = live;
        for (auto& c : o->_children) stack.push_back(c.get());
    }
    markStructureChanged();
    refreshActivation();
}

void SceneObject::refreshActivation() {
    // Snapshot first: callbacks may add, move or destroy objects.
    std::vector<Ref<Component>> components;
    // Inactive objects are included, because their components are the ones that may need turning
    // off.
    collectComponents(components, false);
    for (auto& ref : components) {
        if (!ref) continue;
        // Read afresh for each component, since an earlier callback may have deactivated or moved
        // its owner.
        const SceneObject& owner = ref->sceneObject();
        Component::settleLife(ref, owner._live && owner.activeInHierarchy(), true);
    }
}

// Lists an object's own components in the order they were attached, then each child's subtree in
// order. With activeOnly an inactive object hides its whole subtree, but ancestors of the starting
// object are not checked.
void SceneObject::collectComponents(std::vector<Ref<Component>>& out, bool activeOnly) const {
    if (activeOnly && !_active) return;
    for (auto& c : _components) out.emplace_back(c.get());
    for (auto& child : _children) child->collectComponents(out, activeOnly);
}

void SceneObject::collectUnstarted(std::vector<Ref<Component>>& out) const {
    if (!_active) return;
    for (auto& c : _components)
        if (!c->hasStarted()) out.emplace_back(c.get());
    for (auto& child : _children) child->collectUnstarted(out);
}

// Works on a snapshot of Refs, as callbacks may change the tree, and frees nothing itself.
// Components of inactive objects are included.
void SceneObject::runDestroyCallbacks() {
    std::vector<Ref<Component>> components;
    collectComponents(components, false);
    for (auto& ref : components) Component::endLife(ref);
}

// The live, destroy-pending and survives-loads flags are not copied, so a copy starts detached
// with its own fate. Components are added without attachComponent, which keeps them from waking.
void SceneObject::cloneInto(SceneObject& copy, RefRemap& remap) const {
    remap.add(this, &copy);
    copy._active = _active;
    copy._drawOnTop = _drawOnTop;
    copy._rect.copyLayoutFrom(_rect);
    for (auto& c : _components) {
        auto cloned = c->clone();
        cloned->_owner = &copy;
        remap.add(c.get(), cloned.get());
        copy._components.push_back(std::move(cloned));
    }
    for (auto& child : _children) {
        auto childCopy = create(child->_name);
        childCopy->_parent = &copy;
        child->cloneInto(*childCopy, remap);
        copy._children.push_back(std::move(childCopy));
    }
}

std::unique_ptr<SceneObject> SceneObject::cloneSubtree() const {
    auto copy = create(_name);
    RefRemap remap;
    cloneInto(*copy, remap);
    std::vector<Ref<Component>> components;
    copy->collectComponents(components, false);
    // Remapping waits until the whole tree is copied, because a component may refer to an object
    // copied after it, such as a first child pointing at the second.
    for (auto& c : components) c->remapRefs(remap);
    return copy;
}

SceneObject& instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = original.cloneSubtree();
    if (parent) return parent->addChild(std::move(copy));
    return Engine::current().scenes().addRoot(std::move(copy));
}

// The pending mark keeps a second call from queueing the object again. It stays in the tree and
// usable until the queue is flushed.
void destroy(SceneObject* object) {
    if (!object || object->isDestroyPending()) return;
    object->markDestroyPending();
    if (auto* engine = Engine::currentOrNull()) engine->scenes().queueDestroy(*object);
}

// The mark goes on the root the object has now. Moved later under another root, the object follows
// that root's flag instead.
void dontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    root->setSurvivesLoads(true);
}

} // namespace platform
