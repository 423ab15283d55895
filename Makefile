# Entry points for newcomers and CI. Each target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: deps build play install test bench determinism web web-deps test-web serve-web clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCS_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS)

# Opens the window; without a display the game says so and runs headless.
play: build
	./build/release/comfort-station

install: build
	cmake --install build/release --prefix "$(PREFIX)"

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCS_SANITIZE=ON -DCS_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCS_TESTS=OFF -DCS_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*; do if [ -x "$$b" ] && [ -f "$$b" ]; then echo "== $$b"; "$$b" || exit 1; fi; done

# A million steps of autoplay, twice per process in two processes, hashes compared (minutes).
determinism: deps
	JOBS=$(JOBS) bash scripts/check-determinism.sh

# The browser build in build/web: Debian's emscripten runs its JavaScript tools with Debian's
# node modules, and its navigation module and test driver come from web/package-lock.json.
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_JOBS ?= $(JOBS)

web/node_modules/.package-lock.json: web/package.json web/package-lock.json | web-deps
	cd web && npm ci --no-audit --no-fund

web: web-deps web/node_modules/.package-lock.json
	$(WEB_ENV) emcmake cmake -S web -B build/web-build -DCMAKE_BUILD_TYPE=Release -DCS_WEB_OUT=$(CURDIR)/build/web
	$(WEB_ENV) cmake --build build/web-build -j $(WEB_JOBS)

web-deps:
	@bash scripts/install-deps.sh web

# Serves build/web on 127.0.0.1, plays it in headless chromium with a phone's screen and touch.
test-web: web
	cd web && node --test test/web.test.mjs

# For a phone on the same network: open http://<this machine's address>:8080/ there.
serve-web: web
	node web/tools/serve.mjs --host 0.0.0.0 --port 8080

clean:
	rm -rf build
