# make run   set everything up on a fresh Debian 12 machine and start the game
# make test  set everything up and run the tests under AddressSanitizer and UBSan
# make bench release benchmarks; writes bench/results.md
# make soak  the soak bot plays SOAK_GAMES (2000) whole games under AddressSanitizer and UBSan

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/asan
SOAK_GAMES ?= 2000
BENCH_DIR := build/bench

.PHONY: all run test deps release asan bench soak clean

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

clean:
	rm -rf build
