# Build, run and test. Everything goes through CMake; this file only wraps it.
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=

.PHONY: all packages build run test test-sanitize format clean

all: build

packages:
	@./scripts/install-packages.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: packages $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/app/oskaplot

$(SANITIZE_DIR)/build.ninja:
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOSKAPLOT_SANITIZE=ON \
	      -DOSKAPLOT_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS)

test-sanitize: packages $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(SANITIZE_DIR) -j $(JOBS) --output-on-failure

test: build test-sanitize
	@echo "== tests"
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
