# `make run` builds and starts the game; `make test` builds with the sanitizers and runs every test.
# Both first install the Debian packages that are missing.

.PHONY: run test build bench setup clean

JOBS ?= $(shell nproc)

setup:
	@sh scripts/setup.sh

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/hanoi

test: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize

bench: build
	./build/default/bench/screen_bench

.PHONY: measure
measure: build
	./build/default/bench/screen_bench
	/usr/bin/python3 scripts/measure.py all

clean:
	rm -rf build
