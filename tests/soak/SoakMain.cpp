// vornel_soak: plays many whole games on the headless back-end through the real pointer
// handlers and checks the game against the bot's own model after every move. SOAK_GAMES
// (default 2000) sets how many games, SOAK_SEED the bot's seed (default: random, printed;
// the tray's own shuffle follows the clock, so a seed does not replay a run exactly),
// SOAK_TRACE prints every action. Exits non-zero when any check failed.
#include "platform/core/Log.h"
#include "soak/SoakApp.h"
#include "soak/SoakBot.h"
#include "soak/SoakReport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

unsigned long envNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end ? fallback : value;
}

} // namespace

int main() {
    const int games = static_cast<int>(envNumber("SOAK_GAMES", 2000));
    const auto seed = static_cast<unsigned>(envNumber("SOAK_SEED", std::random_device{}()));
    // The game's own log lines (a resumed board logs every cell) would drown the report.
    platform::setLogSink([](std::string_view) {});
    soak::SoakReport report(seed);
    const auto began = std::chrono::steady_clock::now();
    {
        soak::SoakApp app;
        soak::SoakBot bot(app, report, seed);
        bot.run(games);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const soak::SoakCounts& c = report.counts;
    std::printf("soak: seed %u: %d games, %d moves (%d line clears), %d failed drops, %d restarts, %d focus losses, "
                "%d revives, %d declined revives, %d retries, %d home trips; %d violations; %.1f s\n",
                seed, c.games, c.moves, c.lineClears, c.failedDrops, c.restarts, c.focusLosses, c.revives,
                c.declinedRevives, c.retries, c.homeTrips, report.violations(), seconds);
    return report.violations() == 0 ? 0 : 1;
}
