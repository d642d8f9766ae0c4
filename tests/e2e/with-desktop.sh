#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, as a user's
# desktop: Xvfb and openbox. The command finds the display in DISPLAY.
set -euo pipefail
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "with-desktop: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

work=$(mktemp -d)
wm=""
xvfb=""
stop_desktop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wm="" xvfb=""
}
cleanup() {
  stop_desktop
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb and openbox; false when either does not come up.
start_desktop() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  # Xvfb writes its display number once it accepts clients.
  for _ in $(seq 200); do [ -s "$work/display" ] && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "with-desktop: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"

  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  # The window manager is up once it has claimed the root window.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null && return 0
    sleep 0.05
  done
  echo "with-desktop: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  return 1
}

# On a loaded machine with other X servers coming and going, a start now and
# then fails to connect; a fresh server is tried before giving up.
started=false
for attempt in 1 2 3; do
  if start_desktop; then started=true; break; fi
  stop_desktop
  echo "with-desktop: attempt $attempt failed" >&2
  sleep 1
done
$started || exit 1

"$@"
