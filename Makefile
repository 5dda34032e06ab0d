# Entry points for people and CI. Each target installs what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
DIR ?= $(CURDIR)/data

.PHONY: deps configure build run test bench demo clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds and starts Dolvex on the database in $(DIR) (created on first start).
run: build
	mkdir -p $(DIR)
	$(BUILD)/dolvex --dir $(DIR)

# Builds and runs every test.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
