# The two commands a new machine needs: `make run` and `make test`.
JOBS := $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: run test bench deps format format-check ci sanitize install package clean web serve web-test bench-web

deps:
	@bash scripts/install-deps

run: deps
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display to open the game's window on." >&2; \
	  echo "make run: run it under a virtual display instead: xvfb-run make run" >&2; \
	  exit 1; \
	fi
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target keno
	./build/release/keno

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build/test -j$(JOBS)
	ctest --test-dir build/test --output-on-failure -j$(JOBS)
	@if command -v chromium >/dev/null 2>&1; then $(MAKE) --no-print-directory web-test; \
	elif [ -n "$$KENO_REQUIRE_BROWSER" ]; then echo "make test: chromium is missing" >&2; exit 1; \
	else echo "make test: no chromium here, the browser tests are skipped"; fi

# The program, its assets, menu entry, icons, AppStream file and man page
# under PREFIX (DESTDIR is honoured, for staging).
install: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS)
	cmake --install build/release --prefix "$(PREFIX)"

# A Debian package of the same, in build/package.
package: deps
	cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr $(CMAKE_FLAGS)
	cmake --build build/package -j$(JOBS)
	cd build/package && cpack -G DEB

# The tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# built with clang, so both compilers see the code.
sanitize: deps
	CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKENO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build/sanitize --output-on-failure -j$(JOBS)

# The browser build, with Debian's emscripten, into build/web/.
EMSDK_ENV := NODE_PATH=/usr/share/nodejs
web: deps
	$(EMSDK_ENV) emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DKENO_WEB_OUT=$(CURDIR)/build/web
	$(EMSDK_ENV) cmake --build build/web-cmake -j$(JOBS)

# The browser tests: Debian's chromium, headless, driven by playwright-core
# (pinned in tests/web/package-lock.json) against build/web/.
tests/web/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	npm ci --prefix tests/web --no-audit --no-fund
web-test: web tests/web/node_modules/.package-lock.json
	cd tests/web && node --test

# The browser build's budgets: code size, first frame, late steps in a game.
bench-web: web tests/web/node_modules/.package-lock.json
	node bench/web_budget.mjs

# Serves build/web/ on this computer: http://localhost:8080/ (PORT=... for
# another port; HOST=0.0.0.0 lets a phone on the same network in).
PORT ?= 8080
HOST ?= 127.0.0.1
serve: web
	node tests/web/serve.mjs build/web $(PORT) $(HOST)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKENO_TESTS=OFF -DKENO_BENCH=ON
	cmake --build build/bench -j$(JOBS) --target keno_bench
	./build/bench/keno_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.hpp')

clean:
	rm -rf build
