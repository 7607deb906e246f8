# `make run` builds and starts the game; `make test` builds with the sanitizers and runs every test.
# Each first installs what it needs that is missing: `make run` only what playing needs.

.PHONY: run test build bench measure setup-play setup-test setup-measure clean

JOBS ?= $(shell nproc)
# The Python 3 for the window tests and the measurements; the set-up falls back to the system's
# own when this one has no PIL.
PYTHON ?= python3
export PYTHON

setup-play:
	@sh scripts/setup.sh play

setup-test:
	@sh scripts/setup.sh test

setup-measure:
	@sh scripts/setup.sh measure

build: setup-play
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/hanoi

test: setup-test
	cmake --preset sanitize -DPython3_EXECUTABLE="$$(sh scripts/setup.sh python)" >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: setup-measure
	cmake --preset measure >/dev/null
	cmake --build --preset measure -j $(JOBS)
	./build/measure/bench/screen_bench

measure: bench
	"$$(sh scripts/setup.sh python)" scripts/measure.py all

clean:
	rm -rf build
