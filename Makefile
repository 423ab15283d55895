# Entry points for newcomers and CI. Each target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: deps build play install test bench determinism fuzz web web-deps test-web serve-web clean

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

# Every benchmark program, five repetitions interleaved so that peers share the machine's moods;
# medians and their ratios go to build/bench/results.json.
BENCH_RUN = --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCS_TESTS=OFF -DCS_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build/bench -j $(JOBS)
	@mkdir -p build/bench/results
	@for b in build/bench/bench/bin/*; do echo "== $$b"; "$$b" $(BENCH_RUN) --benchmark_out=build/bench/results/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	./build/bench/bench/bench_report build/bench/results.json build/bench/results/*.json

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

# Each libFuzzer target runs FUZZ_SECONDS from the seeds in fuzz/corpus/<kind>; what it learns
# goes to build/fuzz/corpus, and an input that breaks it to build/fuzz/crashes.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = SaveReaderFuzz:save SceneReaderFuzz:scene SettingsReaderFuzz:settings
fuzz: deps
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCS_FUZZ=ON -DCS_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS)
	@for entry in $(FUZZ_TARGETS); do \
	  target=$${entry%%:*}; kind=$${entry##*:}; \
	  mkdir -p build/fuzz/corpus/$$kind build/fuzz/crashes; \
	  echo "== $$target for $(FUZZ_SECONDS) s"; \
	  build/fuzz/fuzz/$$target build/fuzz/corpus/$$kind fuzz/corpus/$$kind -dict=fuzz/json.dict \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/crashes/$$target- || exit 1; \
	done

clean:
	rm -rf build
