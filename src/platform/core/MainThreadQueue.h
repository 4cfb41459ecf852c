#pragma once
// MainThreadQueue: the one thread-safe way into the game. Any thread may post an action or
// a routine; the frame loop runs everything posted so far at the start of its next frame,
// in posting order, on the main thread, waking the loop if it rests. Posted routines are
// owned by the engine.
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
    bool hasItems();
    // Called after every push, on the pushing thread; set before other threads post.
    void setWaker(std::function<void()> waker);

private:
    std::mutex _mutex;
    std::vector<Item> _items;
    std::function<void()> _waker;
};

} // namespace platform
