# Set-up commands: each installs the Debian packages it needs, configures, builds and runs.
.PHONY: play test test-tsan test-fuzz fuzz soak bench deps build-release build-test clean

RELEASE_DIR := build/release
TEST_DIR    := build/test
TSAN_DIR    := build/tsan
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# WERROR=ON turns every warning in our own code into an error, as CI builds.
WERROR      ?= OFF

deps:
	@scripts/install-deps

build-release: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPINBRAWL_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

build-test: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPINBRAWL_SANITIZE=ON -DSPINBRAWL_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSPINBRAWL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

play: build-release
	$(RELEASE_DIR)/spinbrawl

test: build-test
	@cd $(TEST_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory test-fuzz

# The main-thread dispatcher alone under the thread sanitizer (see tests/services/tsan).
test-tsan:
	@cmake -S tests/services/tsan -B $(TSAN_DIR) -G Ninja -DSPINBRAWL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS)
	@$(TSAN_DIR)/dispatcher-tsan-tests

# Not part of test: the bot over levels 1-200 in the Release build, memory sampled (see scripts/soak).
soak: build-release
	@scripts/soak $(RELEASE_DIR)/spinbrawl

# Every fuzz target for a few seconds over its seed corpus (fuzz/corpus/): they keep building, and
# an input that once crashed one stays in its corpus.
test-fuzz: deps
	@JOBS=$(JOBS) scripts/run-fuzz 5

# Every fuzz target for FUZZ_SECONDS seconds, side by side (see scripts/run-fuzz).
fuzz: deps
	@JOBS=$(JOBS) scripts/run-fuzz $(FUZZ_SECONDS)

bench: build-release
	$(RELEASE_DIR)/spinbrawl-bench

# The installable game. package: a .deb in $(RELEASE_DIR) (spinbrawl_<version>_<arch>.deb, made by
# CPack). install: the game, its jars, desktop entry and icon under $(DESTDIR)$(PREFIX).
.PHONY: package install
PREFIX      ?= /usr/local

package: build-release
	@cd $(RELEASE_DIR) && cpack --config CPackConfig.cmake

install: build-release
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

clean:
	rm -rf build
