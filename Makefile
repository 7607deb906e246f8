# `make run` builds and starts the game; `make test` builds with the sanitizers and runs every test.
# Both first install the Debian packages that are missing.
# `make deb` makes the Debian package; `make install` installs the game under PREFIX (in DESTDIR
# when set), and `make uninstall` removes exactly the files it installed.

.PHONY: run test build bench setup clean package-build deb install uninstall

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PACKAGE_DIR := build/package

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
	ctest --preset sanitize -j $(JOBS)

# The game alone as it is installed: a Release build without the tests and benchmarks.
package-build: setup
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)

deb: package-build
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

bench: build
	./build/default/bench/screen_bench

.PHONY: measure
measure: build
	./build/default/bench/screen_bench
	/usr/bin/python3 scripts/measure.py all

clean:
	rm -rf build
