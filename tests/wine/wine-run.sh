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
if [ ! -f "$WINEPREFIX/.lexorin-ready" ] || fonts_missing; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.lexorin-ready" ]; then
      wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.lexorin-ready"
    fi
    if fonts_missing; then
      mkdir -p "$prefix_fonts"
      cp -n "$marlett" "$prefix_fonts"/ 2>/dev/null
    fi
  ) 9>"$build_dir/wineprefix.lock"
fi
# Without a window manager, hiding a window that Wine hands to one waits two seconds for the
# manager's answer; tests that open and close many windows keep theirs unmanaged.
if [ -n "${LX_WINE_UNMANAGED:-}" ]; then
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$prog")\\X11 Driver" \
    /v Managed /d N /f >/dev/null 2>&1
fi
exec wine "$prog" "$@"
