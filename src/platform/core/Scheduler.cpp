/*
 * Runs coroutine routines and delayed calls on the frame clock, carrying each routine from one
 * wait to the next. start() wraps a routine in a task and runs it at once; when it waits, the
 * suspend functions write the reason into the task, and runDue(), runEndOfFrame() or wake() later
 * check that reason and hand the task to resume(). Ending takes two steps: the task is flagged
 * finished, and sweep() erases it once _passDepth is back to 0. That split lets running code
 * start, stop or cancel other work in the middle of a pass.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace detail {
void suspendOn(Routine::Handle leaf, WaitKind kind, double seconds) {
    Engine::current().scheduler().suspend(leaf, kind, seconds);
}
void suspendUntil(Routine::Handle leaf, std::function<bool()> predicate) {
    Engine::current().scheduler().suspendUntil(leaf, std::move(predicate));
}
void suspendOnOperation(Routine::Handle leaf, std::shared_ptr<AsyncOperation> operation) {
    Engine::current().scheduler().suspendOnOperation(leaf, std::move(operation));
}
RoutineId suspendOnSignal(Routine::Handle leaf, std::function<bool()> pending) {
    return Engine::current().scheduler().suspendOnSignal(leaf, std::move(pending));
}
// A wake that comes when no engine is current is dropped; the suspend functions above need a
// current one.
void wakeRoutine(RoutineId id) {
    if (Engine* engine = Engine::currentOrNull()) engine->scheduler().wake(id);
}
} // namespace detail

namespace {
// Slack for floating-point rounding: a wait until 3.0 already counts as due at 2.9999999995.
constexpr double kTimeEpsilon = 1e-9;

// Callers end the task when this is false, so a routine whose owner is found inactive is ended,
// not paused.
bool ownerCanRun(const RoutineTask& task) {
    if (!task.owned) return true;
    Component* owner = task.owner.get();
    return owner && owner->sceneObject().isLive() && owner->sceneObject().activeInHierarchy();
}
} // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    // Moving the tasks out first keeps the list consistent while frames are destroyed.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    tasks.clear();
    _calls.clear();
}

void Scheduler::reset() {
    clear();
    _nextId = 1;
}

// The task joins _tasks before its first resume(), so the routine can be found by id while it
// runs. Returns 0, an id no task has, when there is nothing to run or the routine ends before its
// first wait.
RoutineId Scheduler::start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done()) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = _nextId++;
    task->owned = owner != nullptr;
    task->owner = owner;
    task->root = std::move(routine);
    task->leaf = task->root.handle();
    task->leaf.promise().task = task.get();
    task->frame = _time.frame();
    RoutineTask& ref = *task;
    _tasks.push_back(std::move(task));
    resume(ref);
    // Read before sweep(), which may free the task behind ref.
    const RoutineId id = ref.finished ? 0 : ref.id;
    sweep();
    return id;
}

// Clears the old wait first: kind None marks the routine as running, which stop() relies on.
// Raising _passDepth keeps a nested sweep() from freeing the task during the call. If the routine
// ended or was stopped meanwhile, its frame is destroyed here, after control has left it.
void Scheduler::resume(RoutineTask& task) {
    task.kind = WaitKind::None;
    task.predicate = nullptr;
    task.operation.reset();
    ++_passDepth;
    task.leaf.resume();
    --_passDepth;
    if (task.root.done() || task.finished) {
        task.finished = true;
        Routine ended = std::move(task.root);
    }
}

RoutineTask* Scheduler::current(Routine::Handle leaf) const { return leaf.promise().task; }

// Stores the waiting handle, which need not be the root, so that resume() continues there. Times
// become absolute: 2 game seconds asked for at game time 10 give until = 12.
void Scheduler::suspend(Routine::Handle leaf, WaitKind kind, double seconds) {
    RoutineTask* task = current(leaf);
    if (!task) return;
    task->leaf = leaf;
    task->kind = kind;
    task->frame = _time.frame();
    if (kind == WaitKind::GameSeconds) task->until = _time.gameTime() + seconds;
    if (kind == WaitKind::RealSeconds) task->until = _time.realTime() + seconds;
}

void Scheduler::suspendUntil(Routine::Handle leaf, std::function<bool()> predicate) {
    suspend(leaf, WaitKind::Until, 0);
    if (RoutineTask* task = current(leaf)) task->predicate = std::move(predicate);
}

void Scheduler::suspendOnOperation(Routine::Handle leaf, std::shared_ptr<AsyncOperation> op) {
    suspend(leaf, WaitKind::Operation, 0);
    if (RoutineTask* task = current(leaf)) task->operation = std::move(op);
}

// The returned id is what wake() expects. While pending returns true the wait is kept; once it
// returns false, runDue() ends the task.
RoutineId Scheduler::suspendOnSignal(Routine::Handle leaf, std::function<bool()> pending) {
    suspend(leaf, WaitKind::Signal, 0);
    RoutineTask* task = current(leaf);
    if (!task) return 0;
    task->predicate = std::move(pending);
    return task->id;
}

// Skips the frame check, so a wait can be answered in the frame it began. An unknown id or a
// repeated wake does nothing, because the task is gone or no longer waits on a signal.
void Scheduler::wake(RoutineId id) {
    auto it = std::find_if(_tasks.begin(), _tasks.end(), [&](auto& t) { return t->id == id; });
    if (it == _tasks.end()) return;
    RoutineTask& task = **it;
    if (task.finished || task.kind != WaitKind::Signal) return;
    if (ownerCanRun(task)) resume(task);
    else endTask(task);
    sweep();
}

// Flags the task before destroying its frame, so code run by that destruction already sees it as
// finished.
void Scheduler::endTask(RoutineTask& task) {
    task.finished = true;
    Routine ended = std::move(task.root);
}

bool Scheduler::isDue(const RoutineTask& task) const {
    // A wait begun in frame 7 is first considered in frame 8, even one of zero seconds.
    if (task.frame >= _time.frame()) return false;
    switch (task.kind) {
    case WaitKind::GameSeconds: return _time.gameTime() + kTimeEpsilon >= task.until;
    case WaitKind::RealSeconds: return _time.realTime() + kTimeEpsilon >= task.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return !task.predicate || task.predicate();
    case WaitKind::Operation: return !task.operation || task.operation->isDone();
    // These are not resumed by time: runEndOfFrame() and wake() handle the last two.
    case WaitKind::None:
    case WaitKind::EndOfFrame:
    case WaitKind::Signal: return false;
    }
    return false;
}

void Scheduler::runDue() {
    ++_passDepth;
    // Goes by index and rereads the size because a resumed routine may start others and grow
    // _tasks. The reference stays good, since the vector holds pointers; newcomers carry this
    // frame's number and are not due yet.
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.finished) continue;
        const bool unanswered = task.kind == WaitKind::Signal && task.predicate && !task.predicate();
        if (!ownerCanRun(task) || unanswered) {
            endTask(task);
            continue;
        }
        if (isDue(task)) resume(task);
    }
    // Fixed up front, so calls added by the calls below wait for a later pass.
    const std::size_t callCount = _calls.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        if (_calls[i].cancelled) continue;
        if (!_calls[i].owner) {
            _calls[i].cancelled = true;
            continue;
        }
        if (_calls[i].frame < _time.frame() && _time.gameTime() + kTimeEpsilon >= _calls[i].due) {
            // Flagged and moved out before it runs: the call may invoke() again, which can
            // relocate the entries of _calls. Unlike routines, calls need only an existing owner,
            // not an active one.
            _calls[i].cancelled = true;
            auto call = std::move(_calls[i].call);
            if (call) call();
        }
    }
    --_passDepth;
    sweep();
}

void Scheduler::runEndOfFrame() {
    // Ids are gathered first so that a routine which waits for the end of frame again is not
    // resumed twice in this pass. Each is looked up and checked again, as an earlier one may have
    // stopped it.
    std::vector<RoutineId> waiting;
    for (auto& task : _tasks)
        if (!task->finished && task->kind == WaitKind::EndOfFrame) waiting.push_back(task->id);
    ++_passDepth;
    for (RoutineId id : waiting) {
        auto it = std::find_if(_tasks.begin(), _tasks.end(), [&](auto& t) { return t->id == id; });
        if (it == _tasks.end()) continue;
        RoutineTask& task = **it;
        if (task.finished || task.kind != WaitKind::EndOfFrame) continue;
        if (!ownerCanRun(task)) {
            endTask(task);
            continue;
        }
        resume(task);
    }
    --_passDepth;
    sweep();
}

// Erasing during a pass would shift the indexes runDue() walks and could free a task that resume()
// is still using, so nested calls leave the work to the outermost one.
void Scheduler::sweep() {
    if (_passDepth > 0) return;
    std::erase_if(_tasks, [](auto& t) { return t->finished; });
    std::erase_if(_calls, [](auto& c) { return c.cancelled; });
}

double Scheduler::secondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double scale = _time.scale();
    // Game time stands still at scale 0 and in the background: its waits come due only
    // once it moves again.
    const auto untilGameTime = [&](double until) {
        // Converts game time to real time: 2 game seconds left at scale 0.5 are 4 real seconds.
        // The gameTimeRuns() test also keeps a zero scale out of the division.
        return _time.gameTimeRuns() ? std::max(0.0, (until - _time.gameTime()) / scale) : kNever;
    };
    double soonest = kNever;
    for (const auto& task : _tasks) {
        if (task->finished) continue;
        switch (task->kind) {
        case WaitKind::GameSeconds: soonest = std::min(soonest, untilGameTime(task->until)); break;
        case WaitKind::RealSeconds: soonest = std::min(soonest, std::max(0.0, task->until - _time.realTime())); break;
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::Until: return 0;
        // An operation moves on in frames the loads in progress ask for, or when input lets a
        // held scene load go: waiting on it alone asks for none.
        case WaitKind::Operation:
            if (!task->operation || task->operation->isDone()) return 0;
            break;
        case WaitKind::None:
        case WaitKind::Signal: break;
        }
    }
    for (const DelayedCall& call : _calls)
        if (!call.cancelled && call.owner) soonest = std::min(soonest, untilGameTime(call.due));
    return soonest;
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(_tasks.begin(), _tasks.end(), [&](auto& t) { return t->id == id && !t->finished; });
}

void Scheduler::stop(RoutineId id) {
    for (auto& task : _tasks) {
        if (task->id != id || task->finished) continue;
        task->finished = true;
        // A routine that stops itself is destroyed once it reaches its next wait.
        if (!task->leaf || task->kind != WaitKind::None || task->root.done()) {
            Routine stopped = std::move(task->root);
        }
    }
    sweep();
}

void Scheduler::stopAllOf(const Component& owner) {
    for (auto& task : _tasks) {
        if (!task->owned || task->finished || task->owner.get() != &owner) continue;
        task->finished = true;
        // A running routine is only flagged, since its frame cannot be destroyed beneath it;
        // resume() does that when control returns.
        if (task->kind != WaitKind::None) {
            Routine stopped = std::move(task->root);
        }
    }
    sweep();
}

// The delay counts in game time, and even a zero delay waits for the next frame. ownerKey is just
// compared, never dereferenced, when calls are looked up or cancelled.
void Scheduler::invoke(Component& owner, std::string name, double delay, std::function<void()> call) {
    _calls.push_back({Ref<Component>(owner), &owner, std::move(name), _time.gameTime() + delay, _time.frame(),
                      std::move(call), false});
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.ownerKey == &owner && c.owner && c.name == name;
    });
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : _calls)
        if (c.ownerKey == &owner && c.name == name) c.cancelled = true;
    sweep();
}

void Scheduler::cancelInvokesOf(const Component& owner) {
    for (auto& c : _calls)
        if (c.ownerKey == &owner) c.cancelled = true;
    sweep();
}

} // namespace platform
