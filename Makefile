# Entry points for newcomers and CI. Each target installs what is missing first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: deps build play install test bench clean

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

clean:
	rm -rf build
