# The two commands a newcomer needs: `make run` and `make test`. Both install
# what is missing on a Debian or Ubuntu machine first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test clean screenshots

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

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

clean:
	rm -rf $(BUILD_DIR)

# The screenshot tour: the program on a virtual X server, one PNG per screen.
screenshots: build
	scripts/screenshots.sh $(BUILD_DIR)/src/myslemer docs/screenshots
