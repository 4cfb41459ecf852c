/*
 * Drives the statistics card from opening to closing. Opening and any change of canvas size go
 * through arrange, then place, then Refresh, which computes one set of figures and hands it to the
 * labels and both charts. Clearing takes two presses: the first only words and shows the question,
 * the second empties the history and refreshes. The remembered canvas size keeps the per-frame
 * arrange from doing that work again, and the remembered scene name tells update when to close.
 */
#include "screens/StatisticsOverlay.h"

#include "platform/core/Changes.h"
#include "platform/core/DateTime.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "save/GameFigures.h"
#include "save/PlayerKeys.h"
#include "screens/LinesChart.h"
#include "screens/PlayAreaLayout.h"
#include "screens/ScoreChart.h"
#include "screens/ScreenServices.h"

namespace {

constexpr const char* kNone = "\u2013"; // an en dash: no game to tell it from

void setLabel(const platform::Ref<platform::Text>& label, std::string text) {
    if (platform::Text* t = label.get()) t->setText(std::move(text));
}

std::string whole(double value) { return std::to_string(roundedFigure(value)); }

// Moves a block and leaves its size as the scene set it; the overload below also sizes it, for the
// card and the two charts.
void placeBlock(const platform::Ref<platform::SceneObject>& block, platform::Vec2 at) {
    if (platform::SceneObject* o = block.get()) o->rect().setAnchoredPosition(at);
}

void placeBlock(const platform::Ref<platform::SceneObject>& block, platform::Vec2 at, platform::Vec2 size) {
    if (platform::SceneObject* o = block.get()) o->rect().setCentered(at, size);
}

} // namespace

void StatisticsOverlay::awake() {
    using platform::SecondCopy, platform::Lifetime;
    // A copy that loses the claim returns before touching its panels. The one that stays starts
    // with both hidden, whatever state the scene was saved in.
    if (!platform::claimInstance(Instance, *this, SecondCopy::DestroysItself, Lifetime::SurvivesLoads)) return;
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(false);
    if (platform::SceneObject* confirm = _confirm.get()) confirm->setActive(false);
}

bool StatisticsOverlay::openLive() {
    StatisticsOverlay* overlay = Instance.get();
    if (!overlay) return false;
    overlay->Open();
    return true;
}

void StatisticsOverlay::Open() {
    // Arranged afresh, which fills it in: the charts' shapes follow the blocks' sizes.
    _arrangedFor = {};
    // Runs while the panel is still hidden, so the blocks are placed and the figures filled in
    // before it is shown.
    arrange(platform::Canvas::canvasSize());
    if (platform::SceneObject* confirm = _confirm.get()) confirm->setActive(false);
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(true);
    // update compares this name each frame, so it has to be taken anew at each opening; an old one
    // would close the card at once.
    _openedOverScene = platform::SceneManager::activeSceneName();
    platform::markChanged();
}

void StatisticsOverlay::Close() {
    if (platform::SceneObject* confirm = _confirm.get()) confirm->setActive(false);
    if (platform::SceneObject* panel = _panel.get()) panel->setActive(false);
    platform::markChanged();
}

bool StatisticsOverlay::IsOpen() const {
    const platform::SceneObject* panel = _panel.get();
    return panel && panel->activeSelf();
}

// The question counts only while the panel itself is open.
bool StatisticsOverlay::IsConfirming() const {
    const platform::SceneObject* confirm = _confirm.get();
    return IsOpen() && confirm && confirm->activeSelf();
}

void StatisticsOverlay::OnCloseBtnClick() {
    screens::btnClickSfx();
    Close();
}

void StatisticsOverlay::OnClearBtnClick() {
    screens::btnClickSfx();
    const int games = static_cast<int>(platform::Prefs::games().size());
    // A negative stored score is treated as none. With 3 games and a best of 1200 the text reads
    // "This forgets the 3 games kept here. Your best score, 1200, is kept."; with a best of 0 the
    // number and both its commas drop out.
    const int best = std::max(0, PlayerKeys::Instance().BEST_SCORE.readInt());
    std::string what = games == 1 ? "the 1 game kept here" : "the " + std::to_string(games) + " games kept here";
    setLabel(_confirmMessage, "This forgets " + what + ". Your best score" +
                                  (best > 0 ? ", " + std::to_string(best) + "," : "") + " is kept.");
    if (platform::SceneObject* confirm = _confirm.get()) confirm->setActive(true);
    platform::markChanged();
}

void StatisticsOverlay::OnConfirmClearClick() {
    screens::btnClickSfx();
    platform::Prefs::clearGames();
    // A save that does not land keeps the clearing for the next one.
    platform::Prefs::save();
    if (platform::SceneObject* confirm = _confirm.get()) confirm->setActive(false);
    // The panel stays open, so the figures and charts must be drawn again from the emptied
    // history.
    Refresh();
}

void StatisticsOverlay::OnKeepBtnClick() {
    screens::btnClickSfx();
    if (platform::SceneObject* confirm = _confirm.get()) confirm->setActive(false);
    platform::markChanged();
}

// The best score is read from its own key and not from the history, which is why it can outlast a
// clearing. The labels and charts share one computed set, so they cannot disagree.
void StatisticsOverlay::Refresh() {
    const GameFigures f = computeFigures(platform::Prefs::games(), PlayerKeys::Instance().BEST_SCORE.readInt());
    showFigures(f);
    if (ScoreChart* chart = _scoreChart.get()) chart->show(f);
    if (LinesChart* chart = _linesChart.get()) chart->show(f);
}

void StatisticsOverlay::showFigures(const GameFigures& f) {
    // With no finished games an average or median has no meaning, so those four show a dash, while
    // plain counts show their number.
    const bool any = f.games > 0;
    setLabel(_games, std::to_string(f.games));
    const std::string day = dayText(f.bestEndedAt);
    // The day beside its name, so the score keeps its column however long it grows.
    setLabel(_bestLabel, day.empty() ? "Best" : "Best \u00b7 " + day);
    setLabel(_best, std::to_string(f.best));
    setLabel(_averageLast10, any ? whole(f.averageLast10) : kNone);
    setLabel(_averageAll, any ? whole(f.averageAll) : kNone);
    setLabel(_medianLast10, any ? whole(f.medianLast10) : kNone);
    setLabel(_medianAll, any ? whole(f.medianAll) : kNone);
    setLabel(_lines, std::to_string(f.lines));
    // Zero lines shows the dash, one takes the singular, and anything above takes the plural.
    setLabel(_bestMove, f.bestMoveLines == 0   ? std::string(kNone)
                        : f.bestMoveLines == 1 ? std::string("1 line")
                                               : std::to_string(f.bestMoveLines) + " lines");
    setLabel(_revives, std::to_string(f.revivesTaken) + " of " + std::to_string(f.revivesOffered));
    setLabel(_timePlayed, playTimeText(f.playSeconds));
}

// Gives an empty text when the stored time does not parse, which showFigures turns into a bare
// "Best". The month counts from 1, so 12 picks index 11, "Dec".
std::string StatisticsOverlay::dayText(const std::string& storedTime) {
    const std::optional<platform::DateTime> when = platform::DateTime::parse(storedTime);
    if (!when) return {};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::to_string(when->day) + " " + kMonths[when->month - 1] + " " + std::to_string(when->year);
}

void StatisticsOverlay::update() {
    // The screen belongs to the one it was opened over; the next scene starts without it.
    if (IsOpen() && platform::SceneManager::activeSceneName() != _openedOverScene) Close();
    // Asked again after the possible close above, so a card just closed is not arranged. In most
    // frames the size is unchanged and arrange returns at once.
    if (IsOpen()) arrange(platform::Canvas::canvasSize());
}

// The size is recorded before placing, and equal sizes return early. Open clears the record to get
// past that test, since otherwise reopening in an unchanged window would show old figures.
void StatisticsOverlay::arrange(platform::Vec2 canvasSize) {
    if (canvasSize == _arrangedFor) return;
    _arrangedFor = canvasSize;
    _landscape = PlayAreaLayout::isLandscape(canvasSize);
    place(_landscape ? landscape : portrait);
}

void StatisticsOverlay::place(const Arrangement& a) {
    placeBlock(_card, {0, 0}, a.card);
    placeBlock(_title, a.title);
    placeBlock(_closeButton, a.close);
    placeBlock(_figures, a.figures);
    placeBlock(_scoreChartBlock, a.scoreChart, a.scoreChartSize);
    placeBlock(_linesChartBlock, a.linesChart, a.linesChartSize);
    placeBlock(_clearButton, a.clearButton);
    // Must follow the placing, because the charts are drawn to the sizes just set. A window resize
    // therefore also reads the store again.
    Refresh();
    platform::markChanged();
}

void StatisticsOverlay::remapRefs(const platform::RefRemap& remap) {
    // Refs are listed by hand, grouped by type so that one loop can walk them. A new scene Ref
    // must be added here too, or it is never passed to remap.
    for (auto* r : {&_panel, &_card, &_title, &_closeButton, &_figures, &_scoreChartBlock, &_linesChartBlock,
                    &_clearButton, &_confirm})
        remap(*r);
    for (auto* r : {&_bestLabel, &_games, &_best, &_averageLast10, &_averageAll, &_medianLast10, &_medianAll, &_lines, &_bestMove,
                    &_revives, &_timePlayed, &_confirmMessage})
        remap(*r);
    remap(_scoreChart);
    remap(_linesChart);
}
