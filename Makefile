# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands a newcomer needs: `make run` and `make test`. Both install
# what is missing on a Debian or Ubuntu machine first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
# The same sources built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD_DIR ?= $(BUILD_DIR)-asan

.PHONY: all deps configure build run test clean screenshots bench

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	@scripts/run.sh $(BUILD_DIR)/src/myslemer

# Static analysis of src/, the whole suite, then the whole suite again in the
# sanitizer build, where a leak of the program's own code fails too.
test: build
	scripts/analyze.sh $(BUILD_DIR)
	ctest --test-dir $(BUILD_DIR) --output-on-failure
	$(MAKE) --no-print-directory sanitize-build
	ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure

# The window-manager tests under the desktops' window managers (mutter, kwin,
# metacity, marco, muffin) and through Xwayland (weston, sway), besides the
# four `make test` runs them under. Installs those first.
.PHONY: test-desktops
test-desktops: build
	scripts/install-desktops.sh
	MYSLEMER_WM_DESKTOPS=1 ctest --test-dir $(BUILD_DIR) -L wm --output-on-failure

.PHONY: sanitize-build soak
sanitize-build: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DMYSLEMER_SANITIZE=ON \
	  -DMYSLEMER_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD_DIR)

# A million monkey actions under the sanitizers: 500 seeds of 2000 actions,
# each seed in a process of its own. Prints the actions, seeds and findings.
SOAK_SEEDS ?= 1000-1499
SOAK_ACTIONS ?= 2000
soak: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DMYSLEMER_SANITIZE=ON \
	  -DMYSLEMER_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD_DIR) --target monkey
	$(SANITIZE_BUILD_DIR)/tests/monkey/monkey --seeds $(SOAK_SEEDS) --actions $(SOAK_ACTIONS) \
	  --jobs $$(nproc)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR)

# The screenshot tour: the program on a virtual X server, one PNG per screen.
screenshots: build
	cmake --build $(BUILD_DIR) --target question_table
	scripts/screenshots.sh $(BUILD_DIR)/src/myslemer docs/screenshots

# The Debian package, built with CPack into $(BUILD_DIR): install it with
# `sudo apt-get install ./$(BUILD_DIR)/myslemer_*.deb`.
.PHONY: package
package: build
	cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/*.deb

# The benchmarks: start-up against a bare Qt window on a virtual X server, and
# the windows' figures on the offscreen platform. Prints the tables and writes
# them to docs/benchmarks.md. BENCH_RUNS sets the start-up runs (30).
bench: configure
	cmake --build $(BUILD_DIR) --target myslemer bare_window first_paint_probe startup_bench ui_bench
	bench/run.sh $(BUILD_DIR) docs/benchmarks.md
