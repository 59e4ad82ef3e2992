# The two commands a new machine needs: `make run` and `make test`.
JOBS := $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: run test mutate bench screenshots deps format format-check ci sanitize install package clean web serve serve-tls web-test bench-web fuzz crash-test windows windows-test

# Every purpose's packages at once; each target below installs only its own
# (scripts/install-deps lists them).
deps:
	@bash scripts/install-deps

# Without a display it says so before it installs or builds anything, and
# names the command that runs it on a virtual one.
NO_DISPLAY := no display to open the game's window on; run it on a virtual one: bash scripts/install-deps display && xvfb-run -a make run
run:
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error $(NO_DISPLAY)))
	@bash scripts/install-deps build
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target keno
	./build/release/keno

test:
	@bash scripts/install-deps test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build/test -j$(JOBS)
	ctest --test-dir build/test --output-on-failure -j$(JOBS)

# The program, its assets, menu entry, icons, AppStream file and man page
# under PREFIX (DESTDIR is honoured, for staging).
install:
	@bash scripts/install-deps build
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS)
	cmake --install build/release --prefix "$(PREFIX)"

# A Debian package of the same, in build/package.
package:
	@bash scripts/install-deps package
	cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build build/package -j$(JOBS)
	cd build/package && cpack -G DEB

# The tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# built with clang, so both compilers see the code.
# WITH_FUZZ=1 instruments it for coverage too and builds the fuzz targets
# there, so that `make fuzz FUZZ_TREE=build/sanitize` needs no build of its own.
sanitize:
	@bash scripts/install-deps sanitize
	CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKENO_SANITIZE=ON \
	  -DKENO_FUZZ=$(if $(WITH_FUZZ),ON,OFF) $(CMAKE_FLAGS)
	cmake --build build/sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --test-dir build/sanitize --output-on-failure -j$(JOBS)

# The game for 64-bit Windows, cross-built with mingw-w64 on libraries built
# from Debian's source packages (scripts/windows-deps, cached in
# build/windows-deps): build/windows/keno-VERSION-win64.zip and its installer.
WIN_BUILD := build/windows/cmake
windows:
	@bash scripts/install-deps windows
	bash scripts/windows-deps
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF -DKENO_WIN_OUT=$(CURDIR)/build/windows $(CMAKE_FLAGS)
	cmake --build $(WIN_BUILD) -j$(JOBS) --target keno_windows_package

# The Windows build's tests under wine64, on a virtual display, against the
# native keno-script: every script case, a scripted game of keno.exe, the
# storage tests, the folder's lock, the installer.
windows-test: windows
	cmake --build $(WIN_BUILD) -j$(JOBS) --target keno-script keno_win32_tests
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build/test -j$(JOBS) --target keno-script
	bash tests/windows/run.sh $(WIN_BUILD) build/windows build/test/keno-script

# The browser build, with Debian's emscripten, into build/web/.
EMSDK_ENV := NODE_PATH=/usr/share/nodejs
web:
	@bash scripts/install-deps web
	rm -rf build/web  # nothing left over from an older build goes offline with this one
	$(EMSDK_ENV) emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DKENO_WEB_OUT=$(CURDIR)/build/web
	$(EMSDK_ENV) cmake --build build/web-cmake -j$(JOBS)

# The browser tests alone (make test runs them too, as the ctest "browser"):
# Debian's chromium, headless, driven by playwright-core (pinned in
# tests/web/package-lock.json) against a browser build of their own.
tests/web/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	@bash scripts/install-deps browser
	npm ci --prefix tests/web --no-audit --no-fund
web-test:
	@bash scripts/install-deps browser
	bash tests/web/run.sh build/web-test

# The browser build's budgets, over the real server (nginx, HTTP/2) and make
# serve's, side by side with their figures: code size, first touch, the
# table, the whole first visit, late frames in a game, Lighthouse (pinned in
# bench/lighthouse/package-lock.json; for this target only).
bench/lighthouse/node_modules/.package-lock.json: bench/lighthouse/package.json bench/lighthouse/package-lock.json
	npm ci --prefix bench/lighthouse --no-audit --no-fund
bench-web: web tests/web/node_modules/.package-lock.json bench/lighthouse/node_modules/.package-lock.json
	@bash scripts/install-deps browser
	node bench/web_budget.mjs

# Serves build/web/ on this computer: http://localhost:8080/ (PORT=... for
# another port; HOST=0.0.0.0 lets a phone on the same network in).
PORT ?= 8080
HOST ?= 127.0.0.1
serve: web
	node tests/web/serve.mjs build/web $(PORT) $(HOST)

# The same with the real server: Debian's nginx over HTTP/2 and TLS, with a
# certificate made for this computer, at https://localhost:8443/ (PORT=...,
# HOST=...). Its configuration, certificate and logs go to build/serve-tls.
TLS_PORT := $(if $(filter command line environment,$(origin PORT)),$(PORT),8443)
serve-tls: web
	@bash scripts/install-deps browser
	bash scripts/serve-tls build/web $(TLS_PORT) $(HOST) build/serve-tls

# The libFuzzer targets in fuzz/, built with clang, run side by side for
# FUZZ_TIME seconds each from their corpus in fuzz/corpus (new inputs go to
# build/fuzz, the repository's corpus is only read). Any report fails the run.
# FUZZ_TREE=build/sanitize takes the targets from the sanitizers' build made
# by `make sanitize WITH_FUZZ=1` instead of a build of their own.
FUZZ_TIME ?= 60
FUZZERS := ini game
FUZZ_TREE ?= build/fuzz
fuzz:
	@bash scripts/install-deps fuzz
	$(if $(filter build/fuzz,$(FUZZ_TREE)),CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKENO_TESTS=OFF -DKENO_FUZZ=ON $(CMAKE_FLAGS))
	cmake --build $(FUZZ_TREE) -j$(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	bash fuzz/run.sh $(FUZZ_TREE) $(FUZZ_TIME) $(FUZZERS)

# One small fault at a time in the product's C++, and the native tests
# against each (tools/mutate/mutate.py): the files changed since main, or
# the whole product with ALL=1; SAMPLE=N mutants a file, MUTATE_JOBS workers
# (each its own copy of the tree in build/mutate). JS=1 runs the page's
# code instead (tools/mutate/js/run.sh: StrykerJS, against the tests of the
# page's code in Node alone, minutes; JS_BROWSER=1 adds the browser tests,
# some 20 s a mutant; JS_FILES=storage.js... for some of it; SAMPLE=N there
# N ranges of a few lines a file, the same at every run; MUTATE_JOBS runners).
# Not part of .ci/run.
mutate:
ifeq ($(JS),)
	@bash scripts/install-deps unit
	python3 tools/mutate/mutate.py $(if $(ALL),--all) $(if $(SAMPLE),--sample $(SAMPLE)) \
	  $(if $(MUTATE_JOBS),--jobs $(MUTATE_JOBS)) $(if $(FILES),--files $(FILES))
else
	@bash scripts/install-deps $(if $(JS_BROWSER),browser,unit)
	$(if $(JS_BROWSER),KENO_MUTATE_BROWSER=1) $(if $(SAMPLE),KENO_MUTATE_SAMPLE=$(SAMPLE)) \
	  $(if $(MUTATE_JOBS),KENO_MUTATE_JOBS=$(MUTATE_JOBS)) bash tools/mutate/js/run.sh $(JS_FILES)
endif

# Kills a scripted session with SIGKILL KILLS times at random moments and
# checks the save folder after each kill.
KILLS ?= 100
crash-test:
	@bash scripts/install-deps unit
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build/test -j$(JOBS) --target keno-script
	bash tests/crash_consistency.sh build/test/keno-script $(KILLS)

bench:
	@bash scripts/install-deps bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF -DKENO_BENCH=ON
	cmake --build build/bench -j$(JOBS) --target keno_bench keno_window_bench
	./build/bench/keno_bench
	@if [ -n "$$DISPLAY" ]; then ./build/bench/keno_window_bench; \
	else xvfb-run -a -s "-screen 0 1280x800x24" ./build/bench/keno_window_bench; fi

# The README's pictures: the title, the statistics screen and the table in
# the middle of a draw, in both themes, shot by keno-script from the current
# art into docs/screenshots/.
screenshots:
	@bash scripts/install-deps build
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target keno-script
	bash scripts/screenshots.sh build/release/keno-script docs/screenshots

format:
	@bash scripts/install-deps format
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

format-check:
	@bash scripts/install-deps format
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
