# A thin front for the CMake presets. Every target first installs the Debian packages it lacks.

BUILD_PACKAGES := g++ cmake ninja-build libsqlite3-dev libncurses-dev
TEST_PACKAGES := $(BUILD_PACKAGES) libgtest-dev libgmock-dev tmux
BENCH_PACKAGES := $(BUILD_PACKAGES) libvterm-dev
LINT_PACKAGES := $(BENCH_PACKAGES) clang-format clang-tidy

JOBS ?= $(shell nproc)
SOURCES = $(shell find src tests bench -name '*.cpp' -o -name '*.h')

.PHONY: all run test bench lint format clean

all:
	@scripts/install-packages $(BUILD_PACKAGES)
	cmake --preset release --log-level=WARNING
	cmake --build --preset release -j $(JOBS)

run: all
	@test -d company || build/bin/checkbook init company --sample
	build/bin/checkbook open company

test:
	@scripts/install-packages $(TEST_PACKAGES)
	cmake --preset test --log-level=WARNING
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: all
	@scripts/install-packages $(BENCH_PACKAGES)
	cmake --build --preset release -j $(JOBS) --target checkbook_bench
	build/bin/checkbook_bench

lint:
	@scripts/install-packages $(LINT_PACKAGES)
	@clang-format --dry-run --Werror $(SOURCES)
	scripts/check-layers
	cmake --preset release --log-level=WARNING
	find src bench -name '*.cpp' | xargs -P $(JOBS) -n 4 scripts/tidy

format:
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
