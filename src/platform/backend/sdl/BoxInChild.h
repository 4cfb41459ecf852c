#pragma once
// Runs a blocking window-system call (a message box) in a child process that dies with the
// caller. SDL shows its message boxes from a child of its own and waits for it; were the
// caller ended by a signal while it waits (SIGTERM, SIGINT, SIGHUP), that box would stay on
// screen as an orphan. Here the box lives in a process group of its own: the caller's end,
// by one of those signals or by any means, takes the whole group with it. Main thread, with
// no other thread running (it forks); the caller's handlers of those signals are put back.
#include <functional>

namespace platform::sdl {

// `show` runs in the child; true when the child ran it and it answered true.
bool runInOwnedChild(const std::function<bool()>& show);

} // namespace platform::sdl
