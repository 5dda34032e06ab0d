# Entry points for people and CI. Each target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
DIR ?= $(CURDIR)/data
# Extra CMake settings, e.g. CMAKE_FLAGS=-DDOLVEX_WERROR=ON (as CI does).
CMAKE_FLAGS ?=

.PHONY: deps configure build build-all run test bench demo clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# Only the programs (dolvex, rexlo and what they load), none of the tests.
build: configure
	cmake --build $(BUILD) --target dolvex_programs -j $(JOBS)

# Everything: the programs, every test program and the benchmarks.
build-all: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds and starts Dolvex on the database in $(DIR) (created on first start).
run: build
	mkdir -p $(DIR)
	$(BUILD)/dolvex --dir $(DIR)

# Builds and runs every test.
test: build-all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Builds Dolvex and creates a new database in $(DEMO_DIR) holding a small
# made-up shop to try a sale on (asks for the first user's name and password).
# Refuses a folder that already holds a database.
DEMO_DIR ?= $(CURDIR)/demo
demo: build
	$(BUILD)/dolvex --demo $(DEMO_DIR)

bench: build-all
	for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
