#!/usr/bin/env bash
# Runs one Windows program under Wine with the build tree's private prefix. The prefix is made
# once (under a lock, since CTest starts tests in parallel); installer prompts are kept away.
set -u
prog="$1"; shift
build_dir="${LX_WIN_BUILD_DIR:-$(cd "$(dirname "$prog")/.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$build_dir/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH="${WINEARCH:-win32}"
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; ./run test starts a virtual display" >&2
fi
# Wine's own fonts (Debian's fonts-wine) are found only in the prefix's font folder, which
# wineboot leaves empty here; without Marlett the caption buttons show as the letters "0 1 r".
# Only Marlett goes there: the text fonts stay the ones the tests were measured with.
marlett=/usr/share/wine/fonts/marlett.ttf
prefix_fonts="$WINEPREFIX/drive_c/windows/Fonts"
fonts_missing() { [ -f "$marlett" ] && [ ! -e "$prefix_fonts/marlett.ttf" ]; }
# A program that crashes ends at once with its backtrace on the error output, instead of waiting
# for a click on Wine's crash dialog until the test's time runs out.
crash_dialog_on() { [ ! -f "$WINEPREFIX/.lexorin-no-crash-dialog" ]; }
if [ ! -f "$WINEPREFIX/.lexorin-ready" ] || fonts_missing || crash_dialog_on; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.lexorin-ready" ]; then
      # Wine's server must not keep the lock's descriptor: it outlives the programs that start
      # it, and every other run would wait for the lock until the server ends.
      wineboot -i >/dev/null 2>&1 9>&-
      wineserver -w
      touch "$WINEPREFIX/.lexorin-ready"
    fi
    if fonts_missing; then
      mkdir -p "$prefix_fonts"
      cp -n "$marlett" "$prefix_fonts"/ 2>/dev/null
    fi
    if crash_dialog_on; then
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 9>&- && touch "$WINEPREFIX/.lexorin-no-crash-dialog"
    fi
  ) 9>"$build_dir/wineprefix.lock"
fi
# Without a window manager, hiding a window that Wine hands to one waits two seconds for the
# manager's answer; tests that open and close many windows keep theirs unmanaged. The value 1
# means this program; any other value lists more programs (file names) that the test starts.
if [ -n "${LX_WINE_UNMANAGED:-}" ]; then
  more=""
  if [ "$LX_WINE_UNMANAGED" != 1 ]; then more="$LX_WINE_UNMANAGED"; fi
  for unmanaged in "$(basename "$prog")" $more; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$unmanaged\\X11 Driver" \
      /v Managed /d N /f >/dev/null 2>&1
  done
fi
exec wine "$prog" "$@"
