#pragma once
// StatisticsOverlay: the statistics screen, over the menu or the game-over panel: the figures
// of the finished games (GameFigures over the store's history and the best score), the chart
// of the last scores (ScoreChart) and the small chart of lines cleared at once (LinesChart).
// "Clear statistics" asks first; clearing forgets the history and keeps the best score, and
// the question says so. Close, back (Escape, a pad's B) or leaving the scene it was opened
// over closes it; back on the question answers "Keep". In a window wider than 4:3 the charts
// stand beside the figures, otherwise below them; the arrangement follows the window. It sits
// on its own root that survives loads and is drawn on top of every scene; a later copy
// removes its own object. Build it with scenes::addStatisticsOverlay. Main thread only.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

class LinesChart;
class ScoreChart;
struct GameFigures;

class StatisticsOverlay : public platform::ComponentOf<StatisticsOverlay> {
public:
    static inline platform::Ref<StatisticsOverlay> Instance;

    // Where the card's blocks stand, in the card's units (centre positions and sizes).
    struct Arrangement {
        platform::Vec2 card;
        platform::Vec2 title, close;
        platform::Vec2 figures;
        platform::Vec2 scoreChart, scoreChartSize;
        platform::Vec2 linesChart, linesChartSize;
        platform::Vec2 clearButton;
    };

    // Scene settings.
    Arrangement portrait, landscape;
    platform::Ref<platform::SceneObject> _panel; // shown while open
    platform::Ref<platform::SceneObject> _card;
    platform::Ref<platform::SceneObject> _title, _closeButton, _figures, _scoreChartBlock, _linesChartBlock,
        _clearButton;
    platform::Ref<platform::Text> _bestLabel; // "Best", and the day it was reached
    platform::Ref<platform::Text> _games, _best, _averageLast10, _averageAll, _medianLast10, _medianAll, _lines,
        _bestMove, _revives, _timePlayed;
    platform::Ref<ScoreChart> _scoreChart;
    platform::Ref<LinesChart> _linesChart;
    platform::Ref<platform::SceneObject> _confirm; // the question before clearing
    platform::Ref<platform::Text> _confirmMessage;

    // Opens the live overlay over the current screen; false when there is none.
    static bool openLive();
    void Open();
    void Close();
    bool IsOpen() const;
    bool IsConfirming() const;
    bool LandscapeArranged() const { return _landscape; }

    void OnCloseBtnClick();
    void OnClearBtnClick();
    void OnConfirmClearClick();
    void OnKeepBtnClick();

    // What the screen shows, from the store's history and best score now.
    void Refresh();
    // "12 Dec 2026" from the store's "2026-12-12 20:00:00"; empty when it is not such a text.
    static std::string dayText(const std::string& storedTime);

    void awake() override;
    void update() override;
    void remapRefs(const platform::RefRemap& remap) override;

private:
    void showFigures(const GameFigures& f);
    void arrange(platform::Vec2 canvasSize);
    void place(const Arrangement& a);

    std::string _openedOverScene;
    platform::Vec2 _arrangedFor;
    bool _landscape = false;
};
