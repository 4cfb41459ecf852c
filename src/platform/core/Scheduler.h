#pragma once
// Scheduler: runs routines and delayed calls against the frame clock. Each started routine
// is a task with an owner (or none, for routines the engine itself starts from the
// main-thread queue); a task waits on one thing at a time. Due waits are resumed in start
// order once per frame (after the every-frame updates), end-of-frame waits after drawing.
// A wait begun in a frame is never resumed in that same frame's pass; a signal wait is
// resumed by its wake() instead, wherever that comes. Owned by the Engine;
// main thread only.
#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class Time;

struct RoutineTask {
    RoutineId id = 0;
    bool owned = false;
    Ref<Component> owner;
    Routine root;
    Routine::Handle leaf;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    bool finished = false;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : _time(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait. `owner` may be null (engine-owned).
    RoutineId start(Component* owner, Routine routine);
    bool isRunning(RoutineId id) const;
    void stop(RoutineId id);
    void stopAllOf(const Component& owner);

    void invoke(Component& owner, std::string name, double delay, std::function<void()> call);
    bool isInvoking(const Component& owner, std::string_view name) const;
    void cancelInvoke(const Component& owner, std::string_view name);
    void cancelInvokesOf(const Component& owner);

    // Frame passes.
    void runDue();        // game/real-time waits, next-frame waits, predicates, operations, then delayed calls
    void runEndOfFrame(); // end-of-frame waits requested before this pass began
    void clear();
    // As made: nothing runs and ids start again from the first.
    void reset();

    // Real seconds from the frame clock's now until a wait or a delayed call is due: 0 when
    // one waits for the next frame (or polls a condition), infinity when none is timed.
    double secondsUntilDue() const;

    std::size_t taskCount() const { return _tasks.size(); }

    // Called by the awaitables through detail::suspend*.
    void suspend(Routine::Handle leaf, WaitKind kind, double seconds);
    void suspendUntil(Routine::Handle leaf, std::function<bool()> predicate);
    void suspendOnOperation(Routine::Handle leaf, std::shared_ptr<AsyncOperation> op);
    RoutineId suspendOnSignal(Routine::Handle leaf, std::function<bool()> pending);
    // Resumes a routine waiting on a signal at once (or ends it when its owner cannot run).
    void wake(RoutineId id);

private:
    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string name;
        double due = 0;
        std::uint64_t frame = 0;
        std::function<void()> call;
        bool cancelled = false;
    };

    bool isDue(const RoutineTask& task) const;
    void resume(RoutineTask& task);
    void endTask(RoutineTask& task);
    void sweep();
    RoutineTask* current(Routine::Handle leaf) const;

    const Time& _time;
    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    std::vector<DelayedCall> _calls;
    RoutineId _nextId = 1;
    int _passDepth = 0;
};

} // namespace platform
