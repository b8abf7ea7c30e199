# Shell functions for driving the real program on a private X server; sourced by the
# screenshot script and the real-event run.

# Polls `command` every 0.1 s until it succeeds or `limit` seconds have passed.
poll() {
    local limit=$1
    shift
    local tries=$((limit * 10))
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -le 0 ] && return 1
        sleep 0.1
    done
}

# The id of the shown window with exactly this caption, or nothing.
visible_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

window_shown() {
    [ -n "$(visible_window "$1")" ]
}

window_hidden() {
    ! window_shown "$1"
}
