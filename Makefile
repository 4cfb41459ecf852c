# make run   set everything up on a fresh Debian 12 machine and start the game
# make test  set everything up and run the tests under AddressSanitizer and UBSan
# make bench release benchmarks on the dummy driver and on X (its own Xvfb + openbox when
#            DISPLAY is unset), and the saved-game fuzzing rate; writes bench/results.md
# make soak  the soak bot plays SOAK_GAMES (2000) whole games under AddressSanitizer and UBSan
# make fuzz  libFuzzer (clang) on the saved game and the preference file at once for FUZZ_SECONDS
#            (120), FUZZ_WORKERS processes (one a core) shared between them; FUZZ_SECONDS=3600
#            would run about six million inputs on the 15 cores of a busy machine (1,600 a second)
# make install    the release build under PREFIX (/usr/local), honouring DESTDIR
# make uninstall  removes what the last make install put there
# make package    a Debian package in build/package/ (install it with apt-get install ./build/package/vornel_*.deb)

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/asan
SOAK_GAMES ?= 2000
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 120
FUZZ_WORKERS ?= $(JOBS)
PREFIX ?= /usr/local
PACKAGE_DIR := build/package
# What the desktop files and the package are checked and built with.
PACKAGING_DEPS := desktop-file-utils appstream dpkg-dev file lintian
# A private session bus for the settings portal's tests.
TEST_BUS_DEPS := dbus
# What the tests run besides the game: an X server for the second start's small window,
# and Python for the benchmark script's results writer.
TEST_TOOLS := xvfb python3
# What the tests that run the game on real display servers need: an X server in memory, a
# window manager, a Wayland compositor, libdecor's window frames, Mesa's OpenGL on the CPU,
# and the tools that read, photograph and click the screen.
DISPLAY_TEST_DEPS := xvfb openbox weston libdecor-0-plugin-1-cairo libgl1-mesa-dri libegl-mesa0 x11-utils \
  xdotool imagemagick

.PHONY: all run test deps test-deps release asan bench soak fuzz fuzz-build fuzz-seeds install uninstall package clean

all: release

deps:
	@bash tools/ensure-deps.sh

test-deps:
	@bash tools/ensure-deps.sh $(PACKAGING_DEPS) $(TEST_BUS_DEPS) $(TEST_TOOLS) $(DISPLAY_TEST_DEPS)

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DVORNEL_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target vornel vornel_icons vornel_manual vornel_changelog

run: release
	./$(RELEASE_DIR)/vornel

asan: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVORNEL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: test-deps asan
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: fuzz-build
	@bash tools/ensure-deps.sh libbenchmark-dev valgrind python3 xvfb openbox wmctrl xdotool
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DVORNEL_TESTS=OFF -DVORNEL_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target vornel_bench_app vornel_bench_bare_sdl vornel_bench_end_of_game
	python3 bench/run_bench.py $(BENCH_DIR) $(FUZZ_DIR)

soak: asan
	SOAK_GAMES=$(SOAK_GAMES) SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(TEST_DIR)/vornel_soak

# -O2: the inlining folds the engine's small inline functions into their callers, so the
# copies the game's instrumented objects make of them (Ref, weak_ptr, string) are not what
# the whole program calls; each input costs about two thirds of what it does at -O1, with
# AddressSanitizer and UBSan's checks all in place.
fuzz-build:
	@bash tools/ensure-deps.sh clang-14 libclang-rt-14-dev
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O2 -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DVORNEL_FUZZ=ON -DVORNEL_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_saved_game fuzz_prefs_file fuzz_seeds

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_WORKERS)

# Rewrites the committed seeds in fuzz/corpus/ from fresh runs of the game.
fuzz-seeds: fuzz-build
	./$(FUZZ_DIR)/fuzz/fuzz_seeds fuzz/corpus

install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

# What the last make install wrote; give the same DESTDIR as then.
uninstall:
	bash tools/uninstall.sh $(RELEASE_DIR)/install_manifest.txt "$(DESTDIR)"

package: release
	@bash tools/ensure-deps.sh $(PACKAGING_DEPS)
	cpack -G DEB --config $(RELEASE_DIR)/CPackConfig.cmake -B $(PACKAGE_DIR)
	@ls $(PACKAGE_DIR)/vornel_*.deb

clean:
	rm -rf build
