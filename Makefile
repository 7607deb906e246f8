# `make run` builds and starts the game; `make test` builds with the sanitizers and runs every test.
# Both first install the Debian packages that are missing. `make web` builds the browser edition
# into build/web, and `make run-web` serves it on the loopback.

.PHONY: run test build bench setup clean web run-web

JOBS ?= $(shell nproc)

setup:
	@sh scripts/setup.sh

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/hanoi

# The browser edition, with Debian's Emscripten; the page tests load it.
web: setup
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

WEB_ADDRESS = 127.0.0.1
WEB_PORT = 8000

run-web: web
	@echo "hanoi: the browser edition is on http://$(WEB_ADDRESS):$(WEB_PORT)/ (Ctrl-C stops it)"
	python3 -m http.server --bind $(WEB_ADDRESS) --directory build/web $(WEB_PORT)

test: setup web
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	@# The window and page tests wait for pictures that last a fraction of a second: they run
	@# apart from the busy unit tests and from each other's kind, as many at once as there are
	@# processors for them.
	ctest --preset sanitize -j $(JOBS) --label-exclude 'window|web'; unit=$$?; \
	ctest --preset sanitize -j $(JOBS) --label-regex window; window=$$?; \
	ctest --preset sanitize -j $(JOBS) --label-regex web; web=$$?; \
	[ $$unit -eq 0 ] && [ $$window -eq 0 ] && [ $$web -eq 0 ]

bench: build
	./build/default/bench/screen_bench

.PHONY: measure measure-web
measure-web: web
	/usr/bin/python3 scripts/measure_web.py all

measure: build
	./build/default/bench/screen_bench
	/usr/bin/python3 scripts/measure.py all

clean:
	rm -rf build
