#pragma once
// Scene: the roots a scene builder makes. Builders are plain C++ functions in scenes/ that
// compose objects from settings; they run detached (nothing is woken while they build).
// SceneManager: loads scenes by name at the end of the frame, replacing every root not
// marked to survive loads; loads in the background with activation held back until
// allowed. Owned by the Engine; main thread only.
#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    SceneObject& createRoot(std::string name);
    SceneObject& addRoot(std::unique_ptr<SceneObject> root);
    std::vector<std::unique_ptr<SceneObject>> takeRoots() { return std::move(_roots); }

private:
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Game code.
    static void loadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    static std::string activeSceneName();

    ~SceneManager();
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    void requestLoad(std::string_view name);
    // Builds and activates a scene at once, between frames: the first scene, so that the
    // first frame already draws it.
    void loadNow(std::string_view name);
    std::shared_ptr<AsyncOperation> requestLoadAsync(std::string_view name);
    // How many frames a background load takes before it is ready (at least 1).
    void setBackgroundLoadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }
    const std::string& activeName() const { return _activeName; }

    SceneObject& addRoot(std::unique_ptr<SceneObject> root); // live at once
    std::unique_ptr<SceneObject> takeRoot(SceneObject& root); // stays live; caller re-homes it
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
    SceneObject* findRoot(std::string_view name) const;
    void queueDestroy(SceneObject& object);

    // End-of-frame step: destruction, then a requested scene change.
    void endOfFrame();
    // A load is waiting for the end of a frame, or a background load is still building or
    // may be activated; one built and held back waits for input.
    bool hasLoadInProgress() const;
    void destroyAll();
    // As made: every root destroyed, every builder and request forgotten.
    void reset();

private:
    struct PendingAsync {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft = 1;
        std::vector<std::unique_ptr<SceneObject>> prebuilt;
        bool built = false;
    };
    void flushDestroyed();
    void advanceAsync();
    void activate(const std::string& name, std::vector<std::unique_ptr<SceneObject>> roots);
    std::vector<std::unique_ptr<SceneObject>> build(const std::string& name);
    void freeRoot(SceneObject& root);

    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Ref<SceneObject>> _destroyQueue;
    std::string _activeName;
    std::string _pendingLoad;
    std::vector<PendingAsync> _async;
    int _loadFrames = 2;
};

} // namespace platform
