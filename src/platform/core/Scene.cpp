/*
 * Holds the live roots and replaces them when a scene loads. A load request only records a name or
 * a pending entry; endOfFrame acts on it later, first freeing queued objects, then stepping
 * background loads, then activating at most one scene. Direct and background loads both run a
 * builder into a detached Scene and pass its roots to activate, which ends the old roots before it
 * wakes the new ones. Callbacks run along the way may queue more work, so lists and requests are
 * moved aside or cleared before they are called.
 */
#include "platform/core/Scene.h"

#include "platform/core/Changes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

SceneObject& Scene::createRoot(std::string name) { return addRoot(SceneObject::create(std::move(name))); }

SceneObject& Scene::addRoot(std::unique_ptr<SceneObject> root) {
    _roots.push_back(std::move(root));
    return *_roots.back();
}

void SceneManager::loadScene(std::string_view name) { Engine::current().scenes().requestLoad(name); }

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    return Engine::current().scenes().requestLoadAsync(name);
}

std::string SceneManager::activeSceneName() { return Engine::current().scenes().activeName(); }

// Done in the body, while every member still exists for the destroy callbacks to reach.
SceneManager::~SceneManager() { destroyAll(); }

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const { return _builders.find(name) != _builders.end(); }

// Only one direct load is remembered: a later valid request replaces an earlier one, while an
// unknown name leaves it standing.
void SceneManager::requestLoad(std::string_view name) {
    if (!hasScene(name)) {
        logLine("No scene named '" + std::string(name) + "'");
        return;
    }
    _pendingLoad = std::string(name);
}

// An unknown name yields an operation already marked done, so the caller gets a non-null result
// either way.
std::shared_ptr<AsyncOperation> SceneManager::requestLoadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!hasScene(name)) {
        logLine("No scene named '" + std::string(name) + "'");
        op->markDone();
        return op;
    }
    _async.push_back({std::string(name), op, _loadFrames, {}, false});
    return op;
}

// The root joins the list before it is made live, so a callback run by its waking can already find
// it with findRoot.
SceneObject& SceneManager::addRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& ref = *root;
    _roots.push_back(std::move(root));
    markChanged();
    ref.setLiveRecursive(true);
    return ref;
}

std::unique_ptr<SceneObject> SceneManager::takeRoot(SceneObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &root; });
    if (it == _roots.end()) return nullptr;
    auto owned = std::move(*it);
    _roots.erase(it);
    markStructureChanged();
    return owned;
}

SceneObject* SceneManager::findRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (r->name() == name) return r.get();
    return nullptr;
}

void SceneManager::queueDestroy(SceneObject& object) { _destroyQueue.emplace_back(object); }

void SceneManager::freeRoot(SceneObject& object) {
    std::unique_ptr<SceneObject> owned =
        object.parent() ? object.parent()->detachChild(object) : takeRoot(object);
    // `owned` frees the subtree here; nothing of it is called again.
}

// Callbacks may destroy further objects, so each pass takes the whole queue away and the loop
// repeats until none is added. If A's callback destroys B, the first pass frees A and the second
// frees B.
void SceneManager::flushDestroyed() {
    while (!_destroyQueue.empty()) {
        auto queue = std::exchange(_destroyQueue, {});
        for (auto& ref : queue) {
            SceneObject* object = ref.get();
            // With a parent and its child both queued, freeing the parent first also frees the
            // child, whose Ref then reads as absent.
            if (!object) continue;
            object->runDestroyCallbacks();
            if (ref) freeRoot(*object);
        }
    }
}

std::vector<std::unique_ptr<SceneObject>> SceneManager::build(const std::string& name) {
    Scene scene(name);
    _builders.at(name)(scene);
    return scene.takeRoots();
}

// Progress climbs to 0.9 as the frames run out, and the builder runs on the last one. With
// _loadFrames at 4, successive calls report 0.225, 0.45 and 0.675, then build and report 0.9.
void SceneManager::advanceAsync() {
    for (auto& pending : _async) {
        if (pending.built) continue;
        if (--pending.framesLeft > 0) {
            pending.op->setProgress(0.9f * (1.0f - static_cast<float>(pending.framesLeft) / static_cast<float>(_loadFrames)));
            continue;
        }
        pending.prebuilt = build(pending.name);
        pending.built = true;
        pending.op->setProgress(0.9f);
    }
}

void SceneManager::activate(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots) {
    // Everything not marked to survive goes, with its callbacks, before the new scene wakes.
    std::vector<SceneObject*> leaving;
    for (auto& r : _roots)
        if (!r->survivesLoads()) leaving.push_back(r.get());
    for (SceneObject* r : leaving) r->runDestroyCallbacks();
    std::erase_if(_roots, [](auto& r) { return !r->survivesLoads(); });
    _destroyQueue.clear();
    // Set before the new roots wake, so their callbacks already read the new scene's name.
    _activeName = name;
    markChanged();
    // All new roots are in place before the first one wakes, so callbacks can look up roots that
    // come later in the list.
    std::vector<SceneObject*> arrived;
    for (auto& r : roots) {
        arrived.push_back(r.get());
        _roots.push_back(std::move(r));
    }
    for (SceneObject* r : arrived) r->setLiveRecursive(true);
}

bool SceneManager::hasLoadInProgress() const {
    return !_pendingLoad.empty() ||
           std::any_of(_async.begin(), _async.end(),
                       [](const PendingAsync& p) { return !p.built || p.op->allowSceneActivation(); });
}

void SceneManager::endOfFrame() {
    flushDestroyed();
    advanceAsync();
    for (std::size_t i = 0; i < _async.size(); ++i) {
        PendingAsync& pending = _async[i];
        if (!pending.built || !pending.op->allowSceneActivation()) continue;
        // Everything needed is taken out of the entry before it is erased: `pending` refers into
        // _async, and callbacks in activate may add to that vector.
        auto op = pending.op;
        auto roots = std::move(pending.prebuilt);
        std::string name = pending.name;
        _async.erase(_async.begin() + static_cast<std::ptrdiff_t>(i));
        // Cleared before activate, so an older direct request is dropped but one made by the
        // waking scene is kept for a later frame.
        _pendingLoad.clear();
        activate(name, std::move(roots));
        op->markDone();
        flushDestroyed();
        return;
    }
    if (!_pendingLoad.empty()) {
        // The request is emptied first for the same reason: a load asked for during activation
        // must not be wiped out.
        std::string name = std::exchange(_pendingLoad, {});
        // A direct load drops background loads that have not been activated.
        for (auto& pending : _async) pending.op->markDone();
        _async.clear();
        // The builder finishes before activate starts, so the old roots are still live while the
        // new ones are being made.
        activate(name, build(name));
        flushDestroyed();
    }
}

void SceneManager::reset() {
    destroyAll();
    _builders.clear();
    _activeName.clear();
    _pendingLoad.clear();
    _loadFrames = 2;
}

// The name must be registered, because build looks it up with at(), which throws otherwise.
void SceneManager::loadNow(std::string_view name) {
    std::string scene(name);
    activate(scene, build(scene));
    flushDestroyed();
}

void SceneManager::destroyAll() {
    _async.clear();
    for (auto& r : _roots) r->runDestroyCallbacks();
    _roots.clear();
    _destroyQueue.clear();
}

} // namespace platform
