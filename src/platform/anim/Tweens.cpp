/*
 * Owns the tweens and steps them in creation order; handles come back in through find and kill.
 * Ending a tween only marks it, and the entry stays in the vector until advance sweeps it out,
 * which is why lookups test isActive as well as the id.
 */
#include "platform/anim/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

Tweens* g_current = nullptr;

float sanitizedSeconds(float seconds) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    logLine("tween: duration " + std::to_string(seconds) + " read as 0");
    return 0;
}

void runCompletion(Tween& tween) {
    if (auto done = tween.takeCompletion()) done();
}

// A running tween needs every frame; the loop would otherwise rest.
void keepFramesComing() {
    if (Engine* engine = Engine::currentOrNull()) engine->requestFrame();
}

} // namespace

Tweens* Tweens::current() { return g_current; }

Tweens::Tweens(const Time& clock) : _clock(clock) { g_current = this; }

Tweens::~Tweens() {
    // A manager built later may have taken over the pointer, and that one must stay current.
    if (g_current == this) g_current = nullptr;
}

TweenHandle Tweens::start(TweenTarget target, float seconds, std::function<void(float)> apply) {
    // Ids start at 1 and aren't reused, so a default handle's id of 0 matches no tween.
    const std::uint64_t id = _nextId++;
    _tweens.push_back(std::make_unique<Tween>(id, std::move(target), sanitizedSeconds(seconds),
                                              std::move(apply), _clock.frame()));
    keepFramesComing();
    return TweenHandle(*this, id);
}

Tween* Tweens::find(std::uint64_t id) {
    for (auto& t : _tweens)
        if (t->id() == id) return t->isActive() ? t.get() : nullptr;
    return nullptr;
}

void Tweens::advance(float gameDelta, float realDelta) {
    const std::uint64_t frame = _clock.frame();
    // Completions may add tweens (the vector grows, the Tweens stay put) or end others;
    // ended ones are dropped only after the pass so indices stay valid.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Tween& tween = *_tweens[i];
        // The loop reads the size afresh, so it also reaches tweens added by completions in this
        // pass; their birth frame equals this one and holds them back until the next.
        if (tween.bornFrame() == frame) continue;
        if (tween.advance(gameDelta, realDelta) == Tween::Progress::Reached) runCompletion(tween);
    }
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return !t->isActive(); });
    if (!_tweens.empty()) keepFramesComing();
}

void Tweens::kill(std::uint64_t id, bool complete) {
    Tween* tween = find(id);
    if (!tween) return;
    if (!complete) {
        // Only marked, not erased: a completion may call this while advance is walking the vector
        // by index.
        tween->cancel();
        return;
    }
    // The tween has ended before its completion runs, so a completion that kills the same id finds
    // nothing and can't recurse.
    tween->finish();
    runCompletion(*tween);
}

void Tweens::killAll(const Object& key, TweenChannel channel) {
    for (auto& t : _tweens)
        if (t->targets(key, channel)) t->cancel();
}

bool Tweens::isTweening(const Object& key, TweenChannel channel) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const std::unique_ptr<Tween>& t) { return t->targets(key, channel); });
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const std::unique_ptr<Tween>& t) { return t->isActive(); }));
}

} // namespace platform
