#pragma once
// MainThreadQueue: the one thread-safe way into the game. Any thread may post an action or
// a routine; the frame loop runs everything posted so far at the start of its next frame,
// in posting order, on the main thread. Posted routines are owned by the engine.
#include "platform/core/Routine.h"

#include <functional>
#include <mutex>
#include <variant>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    using Item = std::variant<std::function<void()>, std::function<Routine()>>;

    // Any thread.
    static void post(std::function<void()> action);
    static void postRoutine(std::function<Routine()> makeRoutine);

    void push(Item item);
    // Main thread: takes what has been posted so far.
    std::vector<Item> takeAll();

private:
    std::mutex _mutex;
    std::vector<Item> _items;
};

} // namespace platform
