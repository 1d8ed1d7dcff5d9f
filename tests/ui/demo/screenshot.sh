#!/usr/bin/env bash
# Shows a demo dialog under Wine on the test display and saves a screenshot of the screen.
# screenshot.sh DEMO PNG [demo options]
set -u
demo="$1"
png="$2"
shift 2
name="$(basename "$demo")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_run="$here/../../wine/wine-run.sh"
scratch="$(dirname "$png")"
mkdir -p "$scratch"
ready="$scratch/${name%.exe}.ready"
rm -f "$ready" "$ready.done" "$png"
if [ -z "${DISPLAY:-}" ]; then echo "screenshot: no DISPLAY" >&2; exit 1; fi
# Unmanaged, so that Wine draws the dialog's frame and caption itself (there is no window manager).
"$wine_run" reg add "HKCU\\Software\\Wine\\AppDefaults\\$name\\X11 Driver" /v Managed /d N /f \
  >/dev/null 2>&1
"$wine_run" "$demo" --ready "Z:$ready" "$@" &
pid=$!
for _ in $(seq 1 600); do
  [ -s "$ready" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "screenshot: the demo did not get ready" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
# Without a window manager, Wine may map a popup menu below the unmanaged window it belongs to;
# the demo's smaller windows (menus, dialogs) go on top of its largest, as on a desktop.
if command -v xdotool >/dev/null 2>&1; then
  xdotool search --onlyvisible --classname "^${name}\$" 2>/dev/null | while read -r id; do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$((WIDTH * HEIGHT)) $id"
  done | sort -rn | tail -n +2 | while read -r _ id; do xdotool windowraise "$id"; done
fi
import -window root "$png"
status=$?
# The dialog alone too, cut from the screen at the place the demo reported.
place="$(head -n 1 "$ready" | tr -d '\r')"
if [ $status -eq 0 ]; then
  convert "$png" -crop "$place" +repage "${png%.png}_dialog.png" || status=1
fi
touch "$ready.done"
wait "$pid"
rm -f "$ready" "$ready.done"
[ $status -eq 0 ] && [ -s "$png" ] && echo "screenshot: $png ($place)"
