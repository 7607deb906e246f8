#!/bin/sh
# Runs a Windows program under wine as the tests run a program of this machine: its exit code,
# stdout and stderr are the program's, with nothing of wine's own.
#
#   WINEPREFIX=FOLDER wine_run.sh PROGRAM.exe [ARGUMENT...]
#
# The wine prefix FOLDER is made on first use and kept for the next run. A wine server outlives
# the programs it served, and with them the X server they had: any left in the prefix is stopped
# before the program starts, and this run's once it has ended.
set -u
: "${WINEPREFIX:?WINEPREFIX names the wine prefix of the run}"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No ALSA (the tests' sound is SDL's own), no offer to install .NET or Internet Explorer's
# engine when the prefix is made, and no entries in this machine's own menus for the prefix's
# Start-menu shortcuts.
export WINEDLLOVERRIDES="winealsa.drv=d;mscoree=d;mshtml=d;winemenubuilder.exe=d"

# Wine gives the Windows program the interface language of its locale, and takes the locale only
# from one compiled on this machine: the one the environment asks for (LC_ALL, LC_MESSAGES, LANG)
# is compiled into the prefix on first use. The C locale, in which the Linux program speaks its own
# Japanese, is Japanese for the Windows program too: wine's Windows would be English.
locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-C}}}
case $locale in
  C | C.* | POSIX) locale=ja_JP.UTF-8 ;;
esac
locales="$WINEPREFIX/locales"
if [ ! -d "$locales/$locale" ]; then
  mkdir -p "$locales"
  name=${locale%%[.@]*}
  if ! localedef -i "$name" -f UTF-8 "$locales/$locale" >/dev/null 2>&1; then
    rm -rf "${locales:?}/$locale"
    echo "wine_run.sh: no locale $locale on this machine; wine speaks its own" >&2
  fi
fi
export LOCPATH="$locales" LC_ALL="$locale"
unset LANGUAGE

stop_server() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  DISPLAY="" wineboot -i >/dev/null 2>&1
fi
stop_server

wine "$@" &
program=$!
trap 'kill "$program" 2>/dev/null' TERM INT
wait "$program"
code=$?
# A signal ends the wait before the program: wait for its real end.
while kill -0 "$program" 2>/dev/null; do
  wait "$program"
  code=$?
done
stop_server
exit "$code"
