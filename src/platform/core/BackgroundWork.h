#pragma once
// BackgroundWork: jobs on worker threads that may be told to stop. A job is handed a stop
// token and looks at it between its steps (a clip, a picture), leaving what it has not
// made unmade; stop() asks every job to stop and waits for them, so nothing of a job runs
// once it returns. The owner (the app) stops its work as the game closes, so a close soon
// after the start does not wait for work nobody will use. Main thread; the jobs run on
// their own threads and share only what they are given.
#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

namespace platform {

class BackgroundWork {
public:
    using Job = std::function<void(std::stop_token)>;

    BackgroundWork() = default;
    ~BackgroundWork() { stop(); }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void start(Job job);
    // Asks every job to stop and returns once all have ended; later starts run again.
    void stop();
    // Jobs of every BackgroundWork that have started and not yet ended (any thread).
    static int running() { return s_running.load(); }

private:
    std::vector<std::jthread> _threads;
    static std::atomic<int> s_running;
};

} // namespace platform
