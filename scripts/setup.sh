#!/bin/sh
# Installs the Debian packages that building, running and testing the game need.
# As root it uses apt-get, elsewhere sudo when that works without a question;
# otherwise it names the missing packages in one line and stops.
# xfonts-base gives the X server the fonts that SDL's error box needs; lintian, desktop-file-utils
# and appstream check the Debian package that dpkg-dev (dpkg-shlibdeps) helps CPack make.
set -eu

packages="g++ make cmake pkg-config libsdl2-dev googletest libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xfonts-base xdotool x11-utils imagemagick python3 python3-pil \
dpkg-dev file lintian desktop-file-utils appstream"

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "hanoi: not a Debian system; install the equivalents of: $packages" >&2
  exit 1
fi

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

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
