# The game's entry points. Each one installs what is missing first.
BUILD ?= build
ASAN_BUILD ?= build-asan
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DTOWERHOP_WERROR=ON
endif

.PHONY: play test test-asan bench bench-web build deps format clean fuzz package web web-serve

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Builds only the game itself; tests and benchmarks build under test and bench.
play: deps $(BUILD)/build.ninja
	@[ -x $(BUILD)/towerhop ] || echo "play: first build of the game into $(BUILD)/ (about a minute on two cores)"
	@cmake --build $(BUILD) -j $(JOBS) --target towerhop
	@bash scripts/play.sh $(BUILD)/towerhop

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOWERHOP_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target towerhop_tests platform_tests towerhop
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E '^Install\.'

bench: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target towerhop_bench towerhop
	@# The windowed cases need a display: without one, a virtual one when xvfb-run is there.
	@if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
		xvfb-run -a -s '-screen 0 1080x1920x24' $(BUILD)/towerhop_bench --benchmark_min_time=0.2; \
	else \
		$(BUILD)/towerhop_bench --benchmark_min_time=0.2; \
	fi

# The Debian package of the game, checked by lintian, and the screenshots its metainfo names.
package: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target towerhop icons packaging_docs notices screenshots
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error,warning $(BUILD)/towerhop_*.deb
	@echo "package: $$(ls $(BUILD)/towerhop_*.deb) (install with: sudo apt install ./$$(ls $(BUILD)/towerhop_*.deb))"

# The browser build: WebAssembly through Debian's emscripten, into $(WEB_BUILD)/site/. Its tools run
# on Debian's own Python and node modules, whatever else is first on the PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
web: deps
	@bash scripts/fetch-web-sources.sh $(WEB_BUILD)/sources
	@[ -f $(WEB_BUILD)/build.ninja ] || $(WEB_ENV) emcmake cmake -S web -B $(WEB_BUILD) -G Ninja \
		-DWEB_SOURCES_DIR=$(abspath $(WEB_BUILD))/sources
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "web: $(WEB_BUILD)/site/ holds the page (index.html); make web-serve serves it"

# The browser build's figures in headless Chromium (first frame, autoplay frame times, page size).
bench-web: web
	/usr/bin/python3 bench/web_bench.py $(WEB_BUILD)/site

web-serve: web
	@echo "web-serve: open http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	/usr/bin/python3 scripts/web-serve.py $(WEB_BUILD)/site $(WEB_PORT)

# The libFuzzer targets of fuzz/, FUZZ_SECONDS each (default 10).
fuzz: deps
	bash scripts/fuzz.sh

format:
	@find platform game tower ball atmosphere rewards localisation ui analytics scenes content tests bench launch fuzz \
		-name '*.cpp' -o -name '*.h' 2>/dev/null | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
