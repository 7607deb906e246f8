#!/bin/sh
# Makes sure that what a task needs is there, and installs what is missing.
#
#   setup.sh play      the compiler, CMake and SDL2 (with libdecor's plugin, which draws the
#                      window's title bar on Wayland): what building and playing the game need
#   setup.sh package   that, and what making the Debian package needs: dpkg-dev, file
#   setup.sh test      all that, and what the tests need: GoogleTest, Xvfb, xdotool, ImageMagick,
#                      PIL, Weston and Mesa's drivers (the window on Wayland), the checkers of
#                      the package (lintian, desktop-file-utils, appstream), the browser
#                      edition's needs, and for its page tests Debian's Chromium, Firefox ESR and
#                      WebKitGTK's WebDriver (with its MiniBrowser), a Japanese font, and
#                      playwright-core, puppeteer-core and axe-core from npm (as
#                      tests/web/package-lock.json pins them), and for the window's speech
#                      speech-dispatcher, D-Bus's session bus and AT-SPI's accessibility bus,
#                      and Orca, the screen reader that the page's words are heard through,
#                      and for the Windows edition's tests wine (64-bit) and the locales'
#                      sources (wine's interface language is its locale's, which
#                      tests/windows/wine_run.sh compiles)
#   setup.sh web       make, CMake and Debian's Emscripten: what building the browser edition needs
#   setup.sh measure   that, Google Benchmark, and perf (linux-perf) for measure_web.py --profile
#   setup.sh fuzz      what playing needs, and the clang that cmake/debian.conf names with its
#                      libFuzzer and sanitizer runtimes and the symbolizer that names the source
#                      lines of a report
#   setup.sh windows   what building the Windows edition and its packages needs: make, CMake,
#                      Python 3, libsdl2-dev (whose version and source the Windows SDL2 is built
#                      from), dpkg-dev (which unpacks that source), Debian's mingw-w64 cross
#                      compiler (POSIX threads) and NSIS; `setup.sh test` has wine, which tests it
#   setup.sh python    prints the Python 3 that has PIL (after `setup.sh test`)
#
# Each need is checked for itself, not for its package, so a system that has the tools some
# other way goes on. What is missing is installed with apt-get (as root, or through sudo when
# that needs no password); elsewhere the missing packages are named in one line.
# xfonts-base gives the X server the fonts that SDL's error box needs.
# dpkg-dev gives CPack dpkg-shlibdeps, which finds the package's dependencies; file lets it and
# lintian tell the package's files apart.
set -eu

PYTHON="${PYTHON:-python3}"
# Where Debian's packages put the tools the presets build with: EMSCRIPTEN_TOOLCHAIN, CLANG_VERSION.
. "$(dirname "$0")/../cmake/debian.conf"

# The first Python 3 that has PIL: the one asked for, then the system's own.
python_with_pil() {
  for candidate in "$PYTHON" /usr/bin/python3; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -c "import PIL" 2>/dev/null; then
      command -v "$candidate"
      return 0
    fi
  done
  return 1
}

has() { command -v "$1" >/dev/null 2>&1; }
has_pc() { has pkg-config && pkg-config --exists "$1"; }
# A library file in the system's library folder, whatever its architecture's name.
has_lib() {
  for file in /usr/lib/*/"$1" /usr/lib/"$1"; do [ -e "$file" ] && return 0; done
  return 1
}

# "Debian package|check" for each need of a task.
play_needs() {
  cat <<'EOF'
g++|has g++
make|has make
cmake|has cmake
pkg-config|has pkg-config
libsdl2-dev|has_pc sdl2
libdecor-0-plugin-1-cairo|has_lib libdecor/plugins-1/libdecor-cairo.so
EOF
}

package_needs() {
  play_needs
  cat <<'EOF'
dpkg-dev|has dpkg-shlibdeps
file|has file
EOF
}

test_needs() {
  package_needs
  cat <<'EOF'
lintian|has lintian
desktop-file-utils|has desktop-file-validate
appstream|has appstreamcli
libgtest-dev|has_pc gtest_main
xvfb|has Xvfb
xfonts-base|test -e /usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz
xdotool|has xdotool
x11-utils|has xwininfo && has xprop
imagemagick|has import
weston|has weston && has weston-screenshooter && has weston-debug
libgl1-mesa-dri|has_lib dri/swrast_dri.so
python3-pil|python_with_pil >/dev/null
chromium|has chromium
firefox-esr|has firefox-esr || has firefox
webkit2gtk-driver|has WebKitWebDriver
fonts-ipafont-gothic|test -e /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
npm|has npm
speech-dispatcher|test -x /usr/lib/speech-dispatcher-modules/sd_generic && has speech-dispatcher
dbus-daemon|has dbus-run-session
dbus-bin|has dbus-send
at-spi2-core|test -e /usr/share/dbus-1/services/org.a11y.Bus.service
orca|has orca
wine|has wine && has wineserver
wine64|test -e /usr/lib/wine/wine64
locales|test -e /usr/share/i18n/locales/ja_JP && has localedef
EOF
  web_needs
}

web_needs() {
  cat <<EOF
make|has make
cmake|has cmake
emscripten|test -e $EMSCRIPTEN_TOOLCHAIN
EOF
}

windows_needs() {
  cat <<'EOF'
make|has make
cmake|has cmake
python3|has python3
libsdl2-dev|has_pc sdl2
dpkg-dev|has dpkg-source
g++-mingw-w64-x86-64-posix|has x86_64-w64-mingw32-g++-posix
nsis|has makensis
EOF
}

measure_needs() {
  test_needs
  echo "libbenchmark-dev|has_pc benchmark"
  echo "linux-perf|has perf"
}

fuzz_needs() {
  play_needs
  v=$CLANG_VERSION
  cat <<EOF
clang-$v|has clang++-$v
libclang-rt-$v-dev|ls /usr/lib/llvm-$v/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1
llvm-$v|has llvm-symbolizer-$v
EOF
}

task="${1:-play}"
case "$task" in
  play) needs=$(play_needs) ;;
  package) needs=$(package_needs) ;;
  test) needs=$(test_needs) ;;
  web) needs=$(web_needs) ;;
  measure) needs=$(measure_needs) ;;
  fuzz) needs=$(fuzz_needs) ;;
  windows) needs=$(windows_needs) ;;
  python)
    python_with_pil || { echo "hanoi: no Python 3 with PIL; run 'make test' first" >&2; exit 1; }
    exit 0
    ;;
  *) echo "usage: setup.sh play|package|test|web|measure|fuzz|windows|python" >&2; exit 2 ;;
esac

# playwright-core, puppeteer-core and axe-core's driver for Playwright for the page tests, as
# tests/web/package-lock.json pins them: playwright-core 1.61, puppeteer-core 23 and
# @axe-core/playwright 4.13, the last that run on Debian 12's Node.js 18 (later ones need 20 or
# 22). None downloads a browser: the tests use Debian's.
page_test_modules() {
  web_tests="$(dirname "$0")/../tests/web"
  if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
     [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
    echo "hanoi: installing the page tests' node modules"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# What the task needs beyond the packages.
after_packages() {
  case "$task" in
    test | measure) page_test_modules ;;
  esac
}

missing=""
newline='
'
old_ifs=$IFS
IFS=$newline
for need in $needs; do
  package=${need%%|*}
  check=${need#*|}
  if ! (IFS=$old_ifs; eval "$check"); then missing="$missing $package"; fi
done
IFS=$old_ifs
[ -z "$missing" ] && { after_packages; exit 0; }

if ! has apt-get; then
  echo "hanoi: please install the equivalents of these Debian packages:$missing" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif has sudo && sudo -n true 2>/dev/null; then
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
after_packages
