# Entry points for newcomers and CI. Each target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: deps build play install test bench fuzz clean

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
