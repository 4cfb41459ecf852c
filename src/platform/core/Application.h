#pragma once
// Application: facts about the running platform and requests to it: which platform this
// is, whether the network is reachable, the target frame rate, opening a URL, quitting.
// The back-end answers; tests replace the answers. Main thread only.
#include <string>
#include <string_view>

namespace platform {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone, Headless };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
public:
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static NetworkReachability internetReachability();
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    // Asks for the next frame even if nothing else is due. When nothing moves, the frame
    // loop rests until input or a timed wait; an update() that watches the clock (a count,
    // a hold before a fade, a poll of work on another thread) calls this every frame it
    // is waiting.
    static void requestFrame();
    // Ends the program after this frame, the same way as closing the window: focus lost
    // and paused are delivered first, so the game in progress is saved.
    static void quit();
};

} // namespace platform
