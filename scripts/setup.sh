#!/bin/sh
# Installs the Debian packages that building, running and testing the game need.
# As root it uses apt-get, elsewhere sudo when that works without a question;
# otherwise it names the missing packages in one line and stops.
# xfonts-base gives the X server the fonts that SDL's error box needs.
set -eu

packages="g++ make cmake pkg-config libsdl2-dev googletest libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xfonts-base xdotool x11-utils imagemagick python3 python3-pil"
# The browser edition: Debian's Emscripten builds it; its tests drive Debian's Chromium through
# playwright-core from npm, and a Japanese font shows the keypad's words.
packages="$packages emscripten chromium fonts-ipafont-gothic"
# A node and npm of another origin serve as well as Debian's.
command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "hanoi: not a Debian system; install the equivalents of: $packages" >&2
  exit 1
fi

# playwright-core for the page tests, as tests/web/package-lock.json pins it.
web_test_modules() {
  web_tests="$(dirname "$0")/../tests/web"
  if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
     [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
    echo "hanoi: installing the page tests' node modules"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -z "$missing" ]; then
  web_test_modules
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root="sudo"
else
  echo "hanoi: please install these packages first:$missing" >&2
  exit 1
fi

echo "hanoi: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
web_test_modules
