# `make run` builds and starts the game; `make test` builds with the sanitizers and runs every test.
# Each first installs what it needs that is missing: `make run` only what playing needs.
# `make deb` makes the Debian package; `make install` installs the game under PREFIX (in DESTDIR
# when set), and `make uninstall` removes exactly the files it installed. `make web` builds the
# browser edition into build/web, and `make run-web` serves it on the loopback. `make icons` writes
# the icon files (dist/icons) from the game's icon. `make fuzz` feeds fuzzed key streams to the
# game, and fuzzed streams of events to the whole program, for FUZZ_SECONDS under the sanitizers.

# Each task's set-up: setup-TASK installs what TASK needs that is missing.
SETUPS := setup-play setup-test setup-measure setup-package setup-web setup-fuzz setup-windows
.PHONY: run test build bench measure clean package-build deb install uninstall web run-web \
	measure-web icons fuzz windows $(SETUPS)

JOBS ?= $(shell nproc)
# The Python 3 for the window tests and the measurements; the set-up falls back to the system's
# own when this one has no PIL.
PYTHON ?= python3
export PYTHON
PREFIX ?= /usr/local
PACKAGE_DIR := build/package

$(SETUPS): setup-%:
	@sh scripts/setup.sh $*

build: setup-play
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/app/hanoi

# The browser edition, with Debian's Emscripten, as it is published.
web: setup-web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

WEB_ADDRESS = 127.0.0.1
WEB_PORT = 8000

run-web: web
	@echo "hanoi: the browser edition is on http://$(WEB_ADDRESS):$(WEB_PORT)/ (Ctrl-C stops it)"
	"$(PYTHON)" -m http.server --bind $(WEB_ADDRESS) --directory build/web $(WEB_PORT)

test: setup-test setup-windows
	cmake --preset sanitize -DPython3_EXECUTABLE="$$(sh scripts/setup.sh python)" >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	@# The page tests have a build of their own: the page and the fault driver's page beside it.
	cmake --preset web-test -DPython3_EXECUTABLE="$$(sh scripts/setup.sh python)" >/dev/null
	cmake --build --preset web-test -j $(JOBS)
	@# The Windows edition and its packages, with its tests under wine.
	$(MAKE) --no-print-directory windows WINDOWS_TESTS=ON
	@# The window and page tests wait for pictures that last a fraction of a second: they run
	@# apart from the busy unit tests and from each other's kind, as many at once as there are
	@# processors for them.
	ctest --preset sanitize -j $(JOBS) --label-exclude window; unit=$$?; \
	ctest --preset sanitize -j $(JOBS) --label-regex window; window=$$?; \
	ctest --preset web-test -j $(JOBS); web=$$?; \
	ctest --preset windows -j $(JOBS); windows=$$?; \
	[ $$unit -eq 0 ] && [ $$window -eq 0 ] && [ $$web -eq 0 ] && [ $$windows -eq 0 ]

# The Windows edition, cross-built with mingw-w64: the program in build/windows/app, its zip and
# installer in build/windows/packages, and with WINDOWS_TESTS=ON (as `make test` builds it) its
# tests (ctest --preset windows) under wine. SDL2 is built for Windows from Debian's source once
# per machine (scripts/windows_sdl2.sh). Building needs no PIL: the Python 3 that has it when
# there is one, as the tests need, else the system's.
WINDOWS_TESTS ?= OFF
windows: setup-windows
	sdl2="$$(sh scripts/windows_sdl2.sh build/windows-sdl2)" && \
	cmake --preset windows -DCMAKE_PREFIX_PATH="$$sdl2" -DHANOI_TESTS=$(WINDOWS_TESTS) \
		-DPython3_EXECUTABLE="$$(sh scripts/setup.sh python 2>/dev/null || command -v python3)" \
		>/dev/null
	cmake --build --preset windows -j $(JOBS)
	cpack --preset windows >/dev/null

# The game alone as it is installed: a Release build without the tests and benchmarks.
package-build: setup-play
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)

deb: setup-package package-build
	rm -f $(PACKAGE_DIR)/hanoi_*.deb
	cpack --preset package

# cmake --install lists what it made without DESTDIR; the list kept for uninstall has it.
INSTALLED := $(PACKAGE_DIR)/installed_files.txt
install: package-build
	DESTDIR="$(abspath $(DESTDIR))" cmake --install $(PACKAGE_DIR) --prefix "$(PREFIX)" --strip
	sed 's|^|$(abspath $(DESTDIR))|' $(PACKAGE_DIR)/install_manifest.txt > $(INSTALLED)

uninstall:
	@test -f $(INSTALLED) || { echo "hanoi: $(INSTALLED) is missing: nothing to uninstall" >&2; exit 1; }
	xargs -r -d '\n' rm -fv -- < $(INSTALLED)
	rm $(INSTALLED)

bench: setup-measure
	cmake --preset measure >/dev/null
	cmake --build --preset measure -j $(JOBS)
	./build/measure/bench/screen_bench

measure: bench
	"$$(sh scripts/setup.sh python)" scripts/measure.py all
	"$$(sh scripts/setup.sh python)" scripts/measure_speech.py all

measure-web: web setup-test
	"$$(sh scripts/setup.sh python)" scripts/measure_web.py all

# The icon files (dist/icons) from the game's icon, after a change to it; a test checks them.
icons: setup-test
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target icon_pixels
	"$$(sh scripts/setup.sh python)" tools/make_icons.py build/default/tools/icon_pixels

# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, on its two targets side by side
# for FUZZ_SECONDS each: key_fuzzer, whose inputs are the keys of one game (tests/fuzz/KeyStream.h),
# and input_fuzzer, whose inputs are the events of one game of the whole program, hint,
# demonstration and pointer (tests/fuzz/InputStream.h). Each starts from its committed corpus and
# keeps what it finds new in build/fuzz/corpus or build/fuzz/input_corpus; a crash, a broken rule or
# a game that hangs leaves its input in build/fuzz/ (input- before the input stream's) and fails.
# Each logs to build/fuzz/*.log, and at the end tells how many keys or events it tried.
FUZZ_SECONDS ?= 180
fuzz: setup-fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus build/fuzz/input_corpus
	./build/fuzz/tests/fuzz/key_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
		-artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus tests/fuzz/corpus \
		2>build/fuzz/key_fuzzer.log & keys=$$!; \
	./build/fuzz/tests/fuzz/input_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
		-artifact_prefix=build/fuzz/input- -print_final_stats=1 build/fuzz/input_corpus \
		tests/fuzz/input_corpus 2>build/fuzz/input_fuzzer.log; input=$$?; \
	wait $$keys; keys=$$?; \
	tail -n 12 build/fuzz/key_fuzzer.log build/fuzz/input_fuzzer.log; \
	[ $$keys -eq 0 ] && [ $$input -eq 0 ]

clean:
	rm -rf build
