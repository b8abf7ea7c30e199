# Build, run and test. Everything goes through CMake; this file only wraps it.
SHELL := /bin/bash
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=

FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all packages build run test test-sanitize fuzz-smoke format clean

all: build

packages:
	@./scripts/install-packages.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: packages $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Running needs the program and the batch tool only; the tests and benchmarks wait for make test.
run: packages $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target oskaplot oskaplot-table
	./$(BUILD_DIR)/app/oskaplot

$(SANITIZE_DIR)/build.ninja:
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSKAPLOT_SANITIZE=ON \
	      -DOSKAPLOT_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS)

test-sanitize: packages $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(SANITIZE_DIR) -j $(JOBS) --output-on-failure

# The fuzz target over the load, the analysis and the table file, for a short run seeded with
# the corpus in fuzz/corpus (new findings go to a scratch directory, not into the repository).
$(FUZZ_DIR)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DOSKAPLOT_FUZZ=ON $(CMAKE_FLAGS)

fuzz-smoke: packages $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@echo "== fuzzing the load for $(FUZZ_SECONDS) seconds"
	@scratch=$$(mktemp -d) && \
	  ./$(FUZZ_DIR)/fuzz/load_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=20000 \
	    -print_final_stats=1 $$scratch fuzz/corpus 2>&1 | grep -E 'Done|stat::number_of_executed_units|ERROR|SUMMARY' ; \
	  status=$${PIPESTATUS[0]}; rm -rf $$scratch; exit $$status

test: build test-sanitize fuzz-smoke
	@echo "== tests"
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
