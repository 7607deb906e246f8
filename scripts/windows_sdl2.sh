#!/bin/sh
# Builds SDL2 for 64-bit Windows from Debian's own source package of libsdl2, the version the
# Linux build uses, with the mingw-w64 cross compiler, and prints the folder it is installed in.
#
#   windows_sdl2.sh BUILD_DIR
#
# The source is fetched with apt-get through an apt configuration of the game's own in BUILD_DIR
# (a deb-src entry for the archive and suite the machine installs libsdl2-dev from), so the
# machine's package sources stay as they are. The build is kept outside the clone, in
# $HANOI_CACHE (by default $XDG_CACHE_HOME/hanoi or ~/.cache/hanoi), under a name made of SDL's
# version and the cross compiler's, so that later builds on the same machine, from any clone,
# take it as it is.
set -eu

build_dir=$(cd "${1:?usage: windows_sdl2.sh BUILD_DIR}" 2>/dev/null && pwd || { mkdir -p "$1" && cd "$1" && pwd; })
here=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

version=$(dpkg-query -W -f='${source:Version}' libsdl2-dev 2>/dev/null) || {
  echo "hanoi: libsdl2-dev is not installed: run 'sh scripts/setup.sh play' first" >&2
  exit 1
}
compiler=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
runtime=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || echo unknown)
cache="${HANOI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hanoi}"
prefix="$cache/sdl2-$version-mingw-w64-gcc-$compiler-crt-$runtime"
if [ -f "$prefix/bin/SDL2.dll" ]; then
  echo "$prefix"
  exit 0
fi

# Where the machine's libsdl2-dev comes from: "URI suite/component" of its first archive.
origin=$(apt-cache policy libsdl2-dev | awk '$1 ~ /^[0-9]+$/ && $2 ~ /^[a-z]+:\/\// {print $2, $3; exit}')
uri=${origin%% *}
suite_component=${origin#* }
suite=${suite_component%%/*}
component=${suite_component#*/}
[ -n "$uri" ] && [ -n "$suite" ] || {
  echo "hanoi: cannot tell which archive libsdl2-dev $version comes from" >&2
  exit 1
}

apt_dir="$build_dir/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$build_dir/source"
# Checked against the keys the machine's apt trusts, as its own lists are.
echo "deb-src $uri $suite $component" > "$apt_dir/sources.list"
apt() {
  "$@" -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1 \
    -o APT::Sandbox::User=root
}
echo "hanoi: building SDL2 $version for Windows (once per machine) into $prefix" >&2
apt apt-get -qq update >&2
source_dir=$(find "$build_dir/source" -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
if [ -z "$source_dir" ]; then
  (cd "$build_dir/source" && apt apt-get -qq source "libsdl2=$version" >&2)
  source_dir=$(find "$build_dir/source" -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
fi

# Installed beside the cache's final name first, so that a build cut short leaves nothing there.
staging="$prefix.partial.$$"
rm -rf "$build_dir/sdl2"
cmake -S "$source_dir" -B "$build_dir/sdl2" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
  -DCMAKE_INSTALL_PREFIX="$staging" >&2
cmake --build "$build_dir/sdl2" -j "${JOBS:-$(nproc)}" >&2
cmake --install "$build_dir/sdl2" --strip >&2
mkdir -p "$cache"
rm -rf "$prefix"
mv "$staging" "$prefix"
echo "$prefix"
