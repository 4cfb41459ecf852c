# make run   set everything up on a fresh Debian 12 machine and start the game
# make test  set everything up and run the tests under AddressSanitizer and UBSan

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/asan

.PHONY: all run test deps release asan clean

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

clean:
	rm -rf build
