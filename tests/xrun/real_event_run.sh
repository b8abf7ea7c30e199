#!/bin/bash
# Runs of the real program on a real X server with a real window manager: every step is a mouse
# click or a key that xdotool sends to the screen, where the window manager and the program get
# it as from a user.
#
#   real_event_run.sh <scenario> <program> <batch table tool>
#                     <examples dir> <screenshot dir>
#
# Scenarios: "typical" (P1.dat through every view to END, the table file written) and
# "window-manager-close" (views and the main window closed by the window manager instead of
# their buttons). Exit status: 0 passed, 1 failed, 77 skipped (a needed tool is missing).
set -u

scenario=$1
program=$(realpath -e "$2") || exit 1
table_tool=$(realpath -e "$3") || exit 1
examples=$(realpath -e "$4") || exit 1
shots=$(realpath -m "$5")
case $scenario in
typical | window-manager-close) ;;
*)
    echo "unknown scenario $scenario" >&2
    exit 1
    ;;
esac

run_limit=${OSKAPLOT_XRUN_LIMIT:-120}  # seconds for the whole run
wait_limit=${OSKAPLOT_XRUN_WAIT:-30}   # seconds for one window to come or go

main_caption="OSKAPLOT 2001 - MAIN WINDOW"
table_caption="OSKAPLOT 2001 - TABLE"
graphics_caption="OSKAPLOT 2001 - GRAPHICS WINDOW"
path_caption="KINEPLOT 2001"
comparability_caption="OSKAPLOT 2001 - COMPARABILITY ANALYSIS"

for tool in Xvfb openbox xdotool xprop xwininfo import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed; the real-event run needs Xvfb, openbox, xdotool," \
            "xprop and xwininfo (x11-utils) and imagemagick"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/oskaplot-xrun.XXXXXX") || exit 1
work=$(realpath -e "$work")
xvfb_pid="" wm_pid="" app_pid="" watchdog_pid=""

stop() {
    local pid
    for pid in "$app_pid" "$wm_pid" "$xvfb_pid" "$watchdog_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    app_pid="" wm_pid="" xvfb_pid="" watchdog_pid=""
}

cleanup() {
    stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
trap 'echo "FAIL: the run took longer than $run_limit s" >&2; exit 1' USR1

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- program output:" >&2
        cat "$work/program.log" >&2
    fi
    echo "screenshots so far: $shots" >&2
    exit 1
}

step() {
    echo "== $*"
}

# poll, visible_window, window_shown, window_hidden
source "$(dirname "$0")/../../scripts/x-windows.sh"

# Waits for the window with this caption and sets WINDOW to its id.
wait_for_window() {
    poll "$wait_limit" window_shown "$1" || fail "no window \"$1\" within $wait_limit s"
    WINDOW=$(visible_window "$1")
}

wait_until_hidden() {
    poll "$wait_limit" window_hidden "$1" || fail "window \"$1\" still shown after $wait_limit s"
}

# The window asks the window manager for a title bar alone: its Motif hints carry decorations
# (border and title, no system menu, minimise or maximise button) and functions (no minimise,
# maximise or close).
check_motif_hints() {
    local hints flags functions decorations
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null) || fail "no properties of \"$2\""
    # xprop prints the numbers in decimal or in hexadecimal, by the property's type.
    read -r flags functions decorations _ < <(sed -n 's/.* = //p' <<<"$hints" | tr -d ',')
    [[ "$flags $functions $decorations" =~ ^(0x[0-9a-fA-F]+|[0-9]+)( (0x[0-9a-fA-F]+|[0-9]+)){2}$ ]] ||
        fail "\"$2\" sets no window-manager hints: $hints"
    ((flags & 2)) || fail "\"$2\" gives no decoration hints: $hints"
    ((decorations & 8)) || fail "\"$2\" asks for no title bar: $hints"
    ((decorations & (16 | 32 | 64))) && fail "\"$2\" asks for menu or window buttons: $hints"
    ((flags & 1)) || fail "\"$2\" gives no function hints: $hints"
    ((functions & (1 | 8 | 16 | 32))) && fail "\"$2\" allows minimise, maximise or close: $hints"
    return 0
}

allowed_actions_set() {
    ACTIONS=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null) && [[ $ACTIONS == *" = "* ]]
}

# What openbox lets the user do with the window, as it publishes it: close and move, never
# minimise or maximise; resize only for a sizeable window (a view, not the main window).
check_allowed_actions() {
    local window=$1 caption=$2 border=$3 action
    poll 5 allowed_actions_set "$window" || fail "openbox gives \"$caption\" no allowed actions"
    for action in CLOSE MOVE; do
        [[ $ACTIONS == *_NET_WM_ACTION_$action[,]* || $ACTIONS == *_NET_WM_ACTION_$action ]] ||
            fail "openbox does not let \"$caption\" $action: $ACTIONS"
    done
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
        [[ $ACTIONS == *_NET_WM_ACTION_$action* ]] &&
            fail "openbox lets \"$caption\" $action: $ACTIONS"
    done
    if [ "$border" = sizeable ]; then
        [[ $ACTIONS == *_NET_WM_ACTION_RESIZE* ]] || fail "\"$caption\" cannot be resized: $ACTIONS"
    else
        [[ $ACTIONS == *_NET_WM_ACTION_RESIZE* ]] && fail "\"$caption\" can be resized: $ACTIONS"
    fi
    return 0
}

# Sets FRAME to the window manager's frame around the window: its ancestor just below the root.
frame_window() {
    local window=$1 tree
    while tree=$(xwininfo -tree -id "$window" 2>/dev/null); do
        if grep -q '^ *Parent window id: .*(the root window)' <<<"$tree"; then
            FRAME=$window
            return 0
        fi
        window=$(awk '/Parent window id:/ { print $4 }' <<<"$tree")
    done
    fail "no frame around window $1"
}

# Sets BUTTONS to the number of buttons at the right end of the title bar, from a picture of the
# title bar saved as $shots/titlebar-<name>.png. Openbox's default theme draws each button as a
# square outline darker than the bar; the caption is centred, so the bar's last 100 pixels hold
# nothing else.
count_title_bar_buttons() {
    local window=$1 name=$2 bar=$shots/titlebar-$2.png
    frame_window "$window"
    window_geometry "$window"
    local client_y=$Y
    window_geometry "$FRAME"
    ((client_y > Y)) || fail "\"$name\" has no title bar"
    import -window root -crop "${WIDTH}x$((client_y - Y))+$X+$Y" +repage "$bar" ||
        fail "no capture of the title bar of $name"
    BUTTONS=$(convert "$bar" -gravity east -crop 100x+0+0 +repage -colorspace gray \
        -threshold 50% -negate -define connected-components:verbose=true \
        -connected-components 8 null: |
        awk '$NF == "gray(255)" { split($2, box, /[x+]/)
                if (box[1] == box[2] && box[1] >= 6 && box[1] <= 40) n++ }
             END { print n + 0 }')
}

title_bar_drawn() {
    count_title_bar_buttons "$1" "$2"
    [ "$BUTTONS" -gt 0 ]
}

# The title bar on the screen has one button, the close button.
check_title_bar_buttons() {
    poll 5 title_bar_drawn "$1" "$2" || fail "no button drawn in the title bar of $2"
    [ "$BUTTONS" -eq 1 ] ||
        fail "the title bar of $2 has $BUTTONS buttons, not close alone: $shots/titlebar-$2.png"
}

# check_title_bar_only <window> <caption> <fixed | sizeable> <name of the title bar's picture>
check_title_bar_only() {
    check_motif_hints "$1" "$2"
    check_allowed_actions "$1" "$2" "$3"
    check_title_bar_buttons "$1" "$4"
}

focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# The window just shown has the keyboard focus, as any new window of the desktop gets it.
check_focused() {
    poll 5 focused "$1" || fail "\"$2\" has not got the keyboard focus"
}

# A window the window manager is asked to minimise stays on the screen or comes back at once:
# without a taskbar nothing else would bring it back.
shown_in_normal_state() {
    window_shown "$2" && xprop -id "$1" WM_STATE | grep -q 'window state: Normal'
}

check_not_minimised() {
    xdotool windowminimize "$1" || fail "xdotool could not ask to minimise \"$2\""
    # The window manager's time to minimise it, if it does.
    sleep 0.5
    poll 5 shown_in_normal_state "$1" "$2" || fail "\"$2\" was minimised and left so"
}

# Sets X, Y, WIDTH and HEIGHT to the window's client area on the root window. The server's own
# answer is taken: under a reparenting window manager xdotool's geometry adds the frame twice.
window_geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "no geometry of window $1"
    X=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
    HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
}

# Sets RECT to a control's rectangle in root-window pixels (left, top, width, height):
# control_rect <window> <design client width> <design client height> <left> <top> <width>
# <height> <mode>, all in twips. Mode "all": the control keeps its share of the client area in
# both directions; "tops": only its top follows the client height, the rest keeps its twips.
control_rect() {
    local window=$1 design_width=$2 design_height=$3 left=$4 top=$5 width=$6 height=$7 mode=$8
    window_geometry "$window"
    read -r -a RECT < <(awk -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" \
        -v dw="$design_width" -v dh="$design_height" -v l="$left" -v t="$top" -v w="$width" \
        -v h="$height" -v mode="$mode" -v px="$pixels_per_twip_x" -v py="$pixels_per_twip_y" '
        BEGIN {
            sx = W / dw; sy = H / dh
            if (mode == "all") { lx = l * sx; wx = w * sx; hy = h * sy }
            else { lx = l * px; wx = w * px; hy = h * py }
            printf "%d %d %d %d\n", X + lx, Y + t * sy, wx, hy
        }')
}

# Moves the pointer to the middle of the control and clicks it with the left button.
click() {
    control_rect "$@"
    xdotool mousemove --sync $((RECT[0] + RECT[2] / 2)) $((RECT[1] + RECT[3] / 2)) click 1 ||
        fail "xdotool could not click"
}

shot_number=0
screenshot() {
    shot_number=$((shot_number + 1))
    import -window root "$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")" ||
        fail "no screenshot $1"
}

# Succeeds when something is drawn or written inside the control's rectangle, shrunk by 2
# pixels to leave out its border: the capture then has more than one colour.
drawn() {
    control_rect "$@"
    import -window root \
        -crop "$((RECT[2] - 4))x$((RECT[3] - 4))+$((RECT[0] + 2))+$((RECT[1] + 2))" +repage \
        "$work/crop.png" || fail "no capture of the screen"
    [ "$(convert "$work/crop.png" -format '%k' info:)" -gt 1 ]
}

# wait_until_drawn <what> <control_rect arguments>
wait_until_drawn() {
    local what=$1
    shift
    poll 10 drawn "$@" || fail "$what stays blank"
}

expect_blank() {
    local what=$1
    shift
    ! drawn "$@" || fail "$what is not blank"
}

program_running() {
    kill -0 "$app_pid" 2>/dev/null
}

# Waits until the program has ended and sets EXIT_STATUS.
wait_for_exit() {
    poll "$wait_limit" eval '! program_running' ||
        fail "the program still runs $wait_limit s after END"
    EXIT_STATUS=0
    wait "$app_pid" || EXIT_STATUS=$?
    app_pid=""
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

start_display() {
    step "X server and window manager"
    mkdir -p "$work/runtime" "$work/config" "$work/cache" && chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    # No session bus: nothing may start a bus daemon that would outlive the run.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/no-bus
    # The server picks a free display itself and reports its number on the descriptor.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    poll 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    poll 10 wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# The program's own directory holds a copy of the executable and the settings file, which names
# a copy of the examples in the plain form without quotes; END writes it back quoted.
prepare_places() {
    mkdir -p "$work/program" "$work/cwd" "$work/data" "$work/batch" "$shots" || exit 1
    rm -f "$shots"/*.png
    cp "$program" "$work/program/oskaplot" || fail "cannot copy the program"
    cp -r "$examples" "$work/data/examples" || fail "cannot copy the examples"
    data=$work/data/examples
    printf '%s\n' "$data" >"$work/program/OSKAPLOT.INI"
    [ ! -e "$data/P1.tab" ] || fail "the examples already hold P1.tab"
    examples_had_table=$([ -e "$examples/P1.tab" ] && echo yes)
}

start_program() {
    step "start"
    (
        cd "$work/cwd" || exit 1
        unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
        QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 exec "$work/program/oskaplot"
    ) >"$work/program.log" 2>&1 &
    app_pid=$!
    wait_for_window "$main_caption"
    main=$WINDOW
    check_title_bar_only "$main" "$main_caption" fixed main
    check_focused "$main" "$main_caption"
    check_not_minimised "$main" "$main_caption"
    window_geometry "$main"
    # Every control is placed in twips; the main window's fixed size gives the pixels per twip.
    pixels_per_twip_x=$(awk -v w="$WIDTH" 'BEGIN { print w / 10080 }')
    pixels_per_twip_y=$(awk -v h="$HEIGHT" 'BEGIN { print h / 6360 }')
    screenshot main-at-start
}

# Where the main window shows patient, side, number of radiographs and months.
information_values=(10080 6360 2400 3240 690 915 all)

load_first_file() {
    step "click P1.dat"
    expect_blank "the information panel before loading" "$main" "${information_values[@]}"
    # P1.dat is the first name in the file list; its row is at the list's top.
    click "$main" 10080 6360 4800 480 1500 180 all
    wait_until_drawn "the information panel after the click on P1.dat" \
        "$main" "${information_values[@]}"
    screenshot main-loaded
}

# open_view <main window button's left> <its top> <caption> <name of the title bar's picture>;
# sets VIEW to the view's window.
open_view() {
    click "$main" 10080 6360 "$1" "$2" 1692 372 all
    wait_for_window "$3"
    VIEW=$WINDOW
    check_title_bar_only "$VIEW" "$3" sizeable "$4"
    check_focused "$VIEW" "$3"
    check_not_minimised "$VIEW" "$3"
    window_hidden "$main_caption" || fail "the main window is still shown beside \"$3\""
}

# leave_view <caption> <control_rect arguments of the return button>
leave_view() {
    local caption=$1
    shift
    click "$@"
    wait_until_hidden "$caption"
    wait_for_window "$main_caption"
    main=$WINDOW
    check_title_bar_only "$main" "$main_caption" fixed main
    check_focused "$main" "$main_caption"
}

table_view() {
    step "SHOW TABLE"
    open_view 8160 5400 "$table_caption" table
    wait_until_drawn "the table window's table" "$VIEW" 8868 6552 120 0 8600 5200 all
    screenshot table
    step "WRITE FILE ( *.TAB)"
    click "$VIEW" 8868 6552 6480 6120 2292 372 tops
    if ! poll 10 test -s "$data/P1.tab"; then
        # The lists did not open on the saved directory; leave the source tree as it was.
        [ -n "$examples_had_table" ] || rm -f "$examples/P1.tab"
        fail "no P1.tab beside P1.dat"
    fi
    cp "$examples/P1.dat" "$work/batch/P1.dat"
    (cd "$work/cwd" && LC_ALL=C.UTF-8 "$table_tool" "$work/batch/P1.dat" >"$work/batch.log" 2>&1) ||
        fail "the batch tool failed: $(cat "$work/batch.log")"
    cmp "$data/P1.tab" "$work/batch/P1.tab" ||
        fail "the window's P1.tab differs from the batch tool's"
    step "<<  FILE MENUE"
    leave_view "$table_caption" "$VIEW" 8868 6552 1680 6120 2292 372 tops
}

graphics_view() {
    step "GRAPHICS"
    open_view 8160 4680 "$graphics_caption" graphics
    wait_until_drawn "the X-migration graph" "$VIEW" 8868 6552 120 720 4215 2415 all
    screenshot graphics
    leave_view "$graphics_caption" "$VIEW" 8868 6552 120 6120 2052 372 all
}

path_view() {
    step "KINEPLOT"
    open_view 8160 5040 "$path_caption" path
    wait_until_drawn "the path plot" "$VIEW" 9096 7020 120 240 6012 5892 all
    expect_blank "the parameter table before HEAD" "$VIEW" 9096 7020 6360 600 2535 5532 all
    step "HEAD"
    click "$VIEW" 9096 7020 6360 6240 732 372 all
    wait_until_drawn "the head table" "$VIEW" 9096 7020 6360 600 2535 5532 all
    screenshot kineplot-head
    leave_view "$path_caption" "$VIEW" 9096 7020 120 6240 2532 615 all
}

comparability_view() {
    step "COMP-ANALYSIS"
    open_view 8160 5760 "$comparability_caption" comparability
    wait_until_drawn "the grid-distance plot" "$VIEW" 8868 6348 240 1680 4092 4092 all
    screenshot comparability
    leave_view "$comparability_caption" "$VIEW" 8868 6348 240 5880 2172 372 all
}

# The settings file beside the program names the listed directory in quotes, ended by CR LF, and
# the program ended normally.
check_end() {
    wait_for_exit
    [ "$EXIT_STATUS" -eq 0 ] || fail "the program ended with status $EXIT_STATUS"
    printf '"%s"\r\n' "$data" | cmp - "$work/program/OSKAPLOT.INI" ||
        fail "OSKAPLOT.INI does not hold the listed directory in quotes with CR LF:" \
            "$(od -c "$work/program/OSKAPLOT.INI")"
    [ ! -e "$work/cwd/OSKAPLOT.INI" ] || fail "a settings file was written in the working directory"
}

end_program() {
    step "END"
    screenshot main-before-end
    click "$main" 10080 6360 240 960 1095 1575 all
    check_end
}

# The window manager's close (its key Alt+F4, sent to the active window) asks the window to
# close, as its title bar's close button does.
close_by_window_manager() {
    if ! xdotool windowactivate --sync "$1" || ! xdotool key --clearmodifiers alt+F4; then
        fail "xdotool could not close window $1"
    fi
}

# The close is sent again while the view stays: on a loaded machine the key can come before
# the window manager has given the view the focus. A view that ignores the close still fails.
close_view_by_window_manager() {
    local tries
    for tries in 1 2 3 4 5 6; do
        close_by_window_manager "$1"
        poll 5 window_hidden "$2" && return 0
    done
    fail "window \"$2\" still shown after $tries closes by the window manager"
}

# A view closed by the window manager leaves the program with the main window shown again.
close_views_by_window_manager() {
    local button top name caption
    for button in "5400 table $table_caption" "5040 path $path_caption" \
        "4680 graphics $graphics_caption" "5760 comparability $comparability_caption"; do
        read -r top name caption <<<"$button"
        step "$caption, closed by the window manager"
        open_view 8160 "$top" "$caption" "$name"
        close_view_by_window_manager "$VIEW" "$caption"
        wait_for_window "$main_caption"
        main=$WINDOW
    done
}

# Closing the main window through the window manager is END.
close_main_by_window_manager() {
    step "main window, closed by the window manager"
    close_by_window_manager "$main"
    check_end
}

# Ends the run after the time limit; its own sleep goes with it.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$run_limit" &
    sleeper=$!
    wait "$sleeper" && kill -USR1 $$
) &
watchdog_pid=$!

start_display
prepare_places
start_program
load_first_file
if [ "$scenario" = typical ]; then
    table_view
    graphics_view
    path_view
    comparability_view
    end_program
else
    close_views_by_window_manager
    close_main_by_window_manager
fi
echo "passed; screenshots in $shots"
