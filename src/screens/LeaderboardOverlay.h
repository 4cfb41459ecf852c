#pragma once
// LeaderboardOverlay: the desktop's stand-in for the phone's leaderboard and achievements
// screens. A dimmed full-screen layer with a card that lists the ten best scores with their
// dates, or shows one message; a tap anywhere, the back key or leaving the scene it was
// opened over closes it. It sits on its own root that
// survives loads and is drawn on top of every scene. At creation it registers itself with
// the installed desktop games service and clears that registration when destroyed; a later
// copy removes its own object. Build it with scenes::addLeaderboardOverlay. Main thread only.
#include "platform/core/Component.h"
#include "platform/services/LeaderboardPresenter.h"
#include "platform/ui/PointerEvents.h"

#include <array>
#include <string>

namespace platform {
class DesktopGamesService;
class Text;
} // namespace platform

class LeaderboardOverlay : public platform::ComponentOf<LeaderboardOverlay>,
                           public platform::LeaderboardPresenter,
                           public platform::IPointerClickHandler {
  public:
    static constexpr std::size_t kRows = 10;
    static inline platform::Ref<LeaderboardOverlay> Instance;

    // Scene settings.
    platform::Ref<platform::SceneObject> _panel; // shown while open
    platform::Ref<platform::Text> _title;
    platform::Ref<platform::Text> _message;
    std::array<platform::Ref<platform::Text>, kRows> _scoreRows;
    std::array<platform::Ref<platform::Text>, kRows> _dateRows;

    bool IsOpen() const;
    void Close();
    // The back key's first stop: closes the live overlay when it is open and answers true,
    // so the screen under it does not act on the same press.
    static bool closeOnBackKey();

    void showScores(std::vector<platform::ScoreEntry> topTen) override;
    void showMessage(std::string message) override;
    void onPointerClick(platform::PointerEventData& data) override;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(const platform::RefRemap& remap) override;

    // "2026-12-23": the day alone, which the smallest window has room for beside the score.
    static std::string dateText(const platform::DateTime& when);

  private:
    void open(bool listMode);

    platform::DesktopGamesService* _service = nullptr; // where this is registered
    std::string _openedOverScene;
};
