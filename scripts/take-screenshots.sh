#!/usr/bin/env bash
# Screenshots of the real program for the user's guide, taken on a private X server under the
# openbox window manager and driven by real mouse clicks: the main window after loading P2.dat,
# and each view on P1.dat. Each picture is the window's client area; the printed page of the
# graphics window (hardcopy.png) shows it with its frame and title bar.
# Usage: scripts/take-screenshots.sh [build directory] [output directory]
#        (defaults: build, docs/screenshots)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -e "${1:-$here/build}")
out=$(realpath -m "${2:-$here/docs/screenshots}")
for tool in Xvfb openbox xdotool xwininfo import convert pdftoppm; do
    command -v "$tool" >/dev/null || {
        echo "$tool is not installed (scripts/install-packages.sh installs it)" >&2
        exit 1
    }
done
[ -x "$build/app/oskaplot" ] || {
    echo "no program in $build/app: build it first (make build)" >&2
    exit 1
}

# A short data path, as the table window prints it in its header.
work=$(mktemp -d /tmp/shots.XXXXXX)
xvfb_pid="" wm_pid="" app_pid=""
cleanup() {
    for pid in $app_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# poll, visible_window, window_shown, window_hidden
source "$here/scripts/x-windows.sh"

wait_for() {
    poll 30 window_shown "$1" || {
        echo "no window \"$1\"" >&2
        exit 1
    }
    WINDOW=$(visible_window "$1")
}

# click <window> <design client width> <height> <left> <top> <width> <height>, in twips: the
# views are placed in proportion to their client area.
click() {
    local info x y w h
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    w=$(awk '/Width:/ { print $2 }' <<<"$info")
    h=$(awk '/Height:/ { print $2 }' <<<"$info")
    read -r px py < <(awk -v X="$x" -v Y="$y" -v W="$w" -v H="$h" -v dw="$2" -v dh="$3" \
        -v l="$4" -v t="$5" -v cw="$6" -v ch="$7" \
        'BEGIN { printf "%d %d\n", X + (l + cw / 2) * W / dw, Y + (t + ch / 2) * H / dh }')
    xdotool mousemove --sync "$px" "$py" click 1
}

# Waits for the drawing to settle, then takes the window's client area.
shoot() {
    sleep 1
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -strip "$out/$2.png"
    echo "$out/$2.png"
}

main_caption="OSKAPLOT 2001 - MAIN WINDOW"
open_view() { # <button top in the main window> <caption>
    click "$main" 10080 6360 8160 "$1" 1692 372
    wait_for "$2"
    VIEW=$WINDOW
}
leave_view() { # <caption> <click arguments of the return button>
    local caption=$1
    shift
    click "$@"
    poll 30 window_hidden "$caption"
    wait_for "$main_caption"
    main=$WINDOW
}

mkdir -p "$work/program" "$work/runtime" "$work/config" "$out"
chmod 700 "$work/runtime"
cp "$build/app/oskaplot" "$work/program/"
cp -r "$here/examples" "$work/ex"
printf '%s\n' "$work/ex" >"$work/program/OSKAPLOT.INI"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/no-bus
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" \
    >/dev/null 2>&1 &
xvfb_pid=$!
poll 10 test -s "$work/display"
export DISPLAY=:$(head -n 1 "$work/display")
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
poll 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
# No print server: PRINT GRAPHICS offers its page as a PDF file instead of printing it.
(cd "$work" && CUPS_SERVER=$work/no-cups QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    exec "$work/program/oskaplot") \
    >"$work/program.log" 2>&1 &
app_pid=$!
wait_for "$main_caption"
main=$WINDOW

# The file list's rows are 180 twips apart: P1.dat first, P2.dat second.
click "$main" 10080 6360 4800 660 1500 180
shoot "$main" main
click "$main" 10080 6360 4800 480 1500 180
sleep 1

open_view 4680 "OSKAPLOT 2001 - GRAPHICS WINDOW"
shoot "$VIEW" graphics
# The printed page: the offer of a PDF file and the suggested name beside the data file taken.
click "$VIEW" 8868 6552 2280 6120 2052 372 # PRINT GRAPHICS
for dialog in "Hardcopy" "Save hardcopy as PDF"; do
    wait_for "$dialog"
    xdotool windowactivate --sync "$WINDOW" key Return
    poll 30 window_hidden "$dialog"
done
poll 30 test -s "$work/ex/P1-graphics.pdf"
sleep 1
pdftoppm -r 72 -singlefile -png "$work/ex/P1-graphics.pdf" "$work/page"
convert "$work/page.png" -strip "$out/hardcopy.png"
echo "$out/hardcopy.png"
leave_view "OSKAPLOT 2001 - GRAPHICS WINDOW" "$VIEW" 8868 6552 120 6120 2052 372

open_view 5400 "OSKAPLOT 2001 - TABLE"
shoot "$VIEW" table
leave_view "OSKAPLOT 2001 - TABLE" "$VIEW" 8868 6552 1680 6120 2292 372

open_view 5040 "KINEPLOT 2001"
click "$VIEW" 9096 7020 6360 6240 732 372 # HEAD
shoot "$VIEW" path
leave_view "KINEPLOT 2001" "$VIEW" 9096 7020 120 6240 2532 615

open_view 5760 "OSKAPLOT 2001 - COMPARABILITY ANALYSIS"
shoot "$VIEW" comparability
leave_view "OSKAPLOT 2001 - COMPARABILITY ANALYSIS" "$VIEW" 8868 6348 240 5880 2172 372

click "$main" 10080 6360 240 960 1095 1575 # END
poll 30 eval '! kill -0 "$app_pid" 2>/dev/null'
app_pid=""
