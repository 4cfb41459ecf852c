/*
 * Collects actions and routine makers under a mutex and hands them over as one batch. The static
 * posts go through the current engine, so it must exist before they are called.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/Engine.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> action) { Engine::current().queue().push(std::move(action)); }

void MainThreadQueue::postRoutine(std::function<Routine()> makeRoutine) {
    Engine::current().queue().push(std::move(makeRoutine));
}

void MainThreadQueue::push(Item item) {
    std::lock_guard lock(_mutex);
    _items.push_back(std::move(item));
    // Runs with the mutex held, so the waker must not call back into this queue.
    if (_waker) _waker();
}

bool MainThreadQueue::hasItems() {
    std::lock_guard lock(_mutex);
    return !_items.empty();
}

void MainThreadQueue::setWaker(std::function<void()> waker) {
    std::lock_guard lock(_mutex);
    _waker = std::move(waker);
}

std::vector<MainThreadQueue::Item> MainThreadQueue::takeAll() {
    std::lock_guard lock(_mutex);
    // Leaves the queue empty, so anything posted while the batch runs waits for the next take.
    return std::exchange(_items, {});
}

} // namespace platform
