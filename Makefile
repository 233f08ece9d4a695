# SPDX-FileCopyrightText: 2026 The Мыслемер developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The commands a newcomer needs: `make run`, `make check` and `make test`.
# Each installs what it is missing on a Debian or Ubuntu machine first:
# `make run` what building and running need, the others the tests' tools too
# (scripts/install-deps.sh).
BUILD_DIR ?= build
CMAKE_FLAGS ?=
# The same sources built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD_DIR ?= $(BUILD_DIR)-asan

# A tree that `make run` configures first leaves the tests and benchmarks
# out; the targets that need them turn them on in the same tree, and in a
# tree configured with BUILD_TESTING=OFF.
WITHOUT_TESTS = -DMYSLEMER_BUILD_TESTS=OFF -DMYSLEMER_BUILD_BENCH=OFF
WITH_TESTS = -DBUILD_TESTING=ON -DMYSLEMER_BUILD_TESTS=ON -DMYSLEMER_BUILD_BENCH=ON
# The tests the sanitizer build leaves to the plain one.
SANITIZE_SKIP = ^wm\.(fluxbox|xfwm4)\.

.PHONY: all deps deps-run deps-package configure configure-run build run check test clean \
        screenshots bench

all: build

deps-run:
	@scripts/install-deps.sh run
deps-package:
	@scripts/install-deps.sh package
deps:
	@scripts/install-deps.sh test

# Configures the tree once; a tree configured with tests stays so.
configure-run: deps-run
	@[ -f $(BUILD_DIR)/build.ninja ] || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja $(WITHOUT_TESTS) $(CMAKE_FLAGS)

# Configures the tree with tests and benchmarks, unless it is so already.
configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] && \
	  grep -qx 'MYSLEMER_BUILD_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt && \
	  grep -qx 'MYSLEMER_BUILD_BENCH:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja $(WITH_TESTS) $(CMAKE_FLAGS)

# Builds whatever the tree was configured for.
build: configure-run
	cmake --build $(BUILD_DIR)

run: configure-run
	cmake --build $(BUILD_DIR) --target myslemer
	@scripts/run.sh $(BUILD_DIR)/src/myslemer

# The quick check after a change: the core's, the windows' and the monkey's
# unit tests on Qt's offscreen platform (ctest labels core, ui and monkey,
# less the monkey's campaign), built alone; seconds. The build's target
# `check` builds them and runs ctest (tests/CMakeLists.txt names the labels).
check: configure
	cmake --build $(BUILD_DIR) --target check

# The full gate: every test, every test again in the sanitizer build, where a
# leak of the program's own code fails too, then static analysis of src/.
# The sanitizer build runs the window-manager tests under openbox and icewm
# only, to keep the gate's time in bounds; the plain build runs all four.
# Each step runs even when one before it failed, so that no finding hides
# another step's results; the gate fails if any step did.
test: configure
	cmake --build $(BUILD_DIR)
	@failed=""; \
	ctest --test-dir $(BUILD_DIR) --output-on-failure || failed="$$failed, the tests"; \
	{ $(MAKE) --no-print-directory sanitize-build && \
	  ctest --test-dir $(SANITIZE_BUILD_DIR) -E '$(SANITIZE_SKIP)' --output-on-failure; } || \
	  failed="$$failed, the sanitizer build's tests"; \
	scripts/analyze.sh $(BUILD_DIR) || failed="$$failed, static analysis"; \
	if [ -n "$$failed" ]; then echo "make test: failed: $${failed#, }" >&2; exit 1; fi; \
	echo "make test: passed"

# The window-manager tests under the desktops' window managers (mutter, kwin,
# metacity, marco, muffin) and through Xwayland (GNOME's mutter and KDE's
# kwin_wayland as Wayland compositors, weston, sway), besides the four `make
# test` runs them under, and the shells' tests: GNOME Shell and KDE Plasma,
# each on X11 and on Wayland, read through their own interfaces. Installs
# those first.
.PHONY: test-desktops
test-desktops: configure
	@scripts/install-deps.sh desktops
	cmake --build $(BUILD_DIR)
	MYSLEMER_WM_DESKTOPS=1 ctest --test-dir $(BUILD_DIR) -L 'wm|shells' --output-on-failure

# The program for Windows, cross-built with mingw-w64 and a Qt for Windows
# that scripts/windows-qt.sh builds once into the cache (20 to 40 minutes the
# first time): the portable zip, the installer and the source zip, in
# $(WINDOWS_BUILD_DIR). `make test-windows` builds the tests too and runs
# them under Wine. Neither is part of `make test`.
WINDOWS_BUILD_DIR ?= build-windows
.PHONY: windows test-windows
windows:
	@scripts/install-deps.sh windows
	scripts/windows-build.sh $(WINDOWS_BUILD_DIR)
test-windows:
	@scripts/install-deps.sh windows
	scripts/windows-build.sh $(WINDOWS_BUILD_DIR) --tests
	scripts/windows-tests.sh $(WINDOWS_BUILD_DIR)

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
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(WINDOWS_BUILD_DIR)

# The screenshot tour: the program on a virtual X server, one PNG per screen.
screenshots: configure
	cmake --build $(BUILD_DIR) --target myslemer question_table
	scripts/screenshots.sh $(BUILD_DIR)/src/myslemer docs/screenshots

# The Debian package, built with CPack into $(BUILD_DIR): install it with
# `sudo apt-get install ./$(BUILD_DIR)/myslemer_*.deb`.
.PHONY: package
package: deps-package build
	cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/*.deb

# The benchmarks: start-up against a bare Qt window on a virtual X server, and
# the windows' figures on the offscreen platform, and the Windows program
# under Wine where `make test-windows` has built it. Prints the tables and
# writes them to docs/benchmarks.md. BENCH_RUNS sets the start-up runs (30).
bench: configure
	cmake --build $(BUILD_DIR) --target myslemer bare_window first_paint_probe startup_bench \
	  ui_bench
	WINDOWS_BUILD=$(WINDOWS_BUILD_DIR) bench/run.sh $(BUILD_DIR) docs/benchmarks.md
