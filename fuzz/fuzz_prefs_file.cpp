// The preference file as the game finds it at start, whatever its bytes: a store must come
// up, take the game's writes, save, and open again with what was saved.
#include "PrefsFileRun.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace {

fuzzing::PrefsFileRun& folderRun() {
    static fuzzing::PrefsFileRun run;
    return run;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every damaged file is logged; set VORNEL_FUZZ_LOG to see those lines when reproducing.
    if (!std::getenv("VORNEL_FUZZ_LOG")) platform::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (std::optional<std::string> failure = folderRun().run(data, size)) {
        std::fprintf(stderr, "fuzz_prefs_file: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
