#pragma once
// ShowWindowRequests: how a second start of the game asks the running copy to show its
// window. The running copy listens on a datagram socket in its data folder (a folder only
// its user can enter); a later start sends one "show" datagram there (ShowWindowRequest)
// and the listener answers "shown" to its sender. Nothing else read from the socket is
// acted upon. The listener waits on its own thread and hands each request to `onShow` on
// that thread (the SDL wiring pushes an event, which wakes the frame loop). Owned by the
// app; the thread ends and the socket is removed on destruction.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace platform::sdl {

class ShowWindowRequests {
  public:
    static constexpr const char* kFileName = "vornel.socket";

    // Listens at `socketPath`; a socket left there by a copy that died is replaced. Only the
    // holder of the data folder's lock may listen. Does nothing (listening() false) when the
    // socket cannot be made, e.g. a path too long for a socket address.
    ShowWindowRequests(std::filesystem::path socketPath, std::function<void()> onShow);
    ~ShowWindowRequests();
    ShowWindowRequests(const ShowWindowRequests&) = delete;
    ShowWindowRequests& operator=(const ShowWindowRequests&) = delete;

    bool listening() const { return _fd >= 0; }

  private:
    void listen();

    std::filesystem::path _path;
    std::function<void()> _onShow;
    int _fd = -1;
    int _stopPipe[2] = {-1, -1};
    std::thread _thread;
};

// One start's request to the copy listening at a socket path. Nothing in it ever blocks: a
// copy that is stopped or hung, whose queue of requests is full, is found out, not waited
// for. Made and used by one thread; closes its socket on destruction.
class ShowWindowRequest {
  public:
    enum class Sent {
        Delivered,  // in the listener's queue; its answer may follow
        NoListener, // nobody listens there (yet, or any more)
        QueueFull,  // a listener is there but has not taken the requests before this one
    };

    explicit ShowWindowRequest(std::filesystem::path socketPath);
    ~ShowWindowRequest();
    ShowWindowRequest(const ShowWindowRequest&) = delete;
    ShowWindowRequest& operator=(const ShowWindowRequest&) = delete;

    Sent send();
    // Whether the listener answered a delivered request, waiting at most `patience`.
    bool answered(std::chrono::milliseconds patience);

  private:
    std::filesystem::path _path;
    int _fd = -1; // bound to an address of its own, where the answer comes
};

// The SDL event a show request arrives as; SdlBackend raises its window on it.
unsigned showWindowEventType();
// An `onShow` that pushes that event (SDL allows pushing from any thread).
std::function<void()> pushShowWindowEvent();

} // namespace platform::sdl
