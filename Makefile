# make run   set everything up on a fresh Debian 12 machine and start the game
# make test  set everything up and run the tests under AddressSanitizer and UBSan
# make bench release benchmarks; writes bench/results.md
# make soak  the soak bot plays SOAK_GAMES (2000) whole games under AddressSanitizer and UBSan
# make fuzz  libFuzzer (clang) on the saved game and the preference file, FUZZ_SECONDS (120) each

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/asan
SOAK_GAMES ?= 2000
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 120
FUZZ_WORKERS ?= 1

.PHONY: all run test deps release asan bench soak fuzz fuzz-build fuzz-seeds clean

all: release

deps:
	@bash tools/ensure-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DVORNEL_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target vornel

run: release
	./$(RELEASE_DIR)/vornel

asan: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DVORNEL_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: asan
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench:
	@bash tools/ensure-deps.sh libbenchmark-dev valgrind python3
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DVORNEL_TESTS=OFF -DVORNEL_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target vornel_bench_app vornel_bench_bare_sdl vornel_bench_end_of_game
	python3 bench/run_bench.py $(BENCH_DIR)

soak: asan
	SOAK_GAMES=$(SOAK_GAMES) SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(TEST_DIR)/vornel_soak

fuzz-build:
	@bash tools/ensure-deps.sh clang-14 libclang-rt-14-dev
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DVORNEL_FUZZ=ON -DVORNEL_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_saved_game fuzz_prefs_file fuzz_seeds

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_WORKERS)

# Rewrites the committed seeds in fuzz/corpus/ from fresh runs of the game.
fuzz-seeds: fuzz-build
	./$(FUZZ_DIR)/fuzz/fuzz_seeds fuzz/corpus

clean:
	rm -rf build
