#!/bin/bash
# Checks of an installed tree: check_install.sh <check> <build dir> <prefix> [end driver]
set -u

check=$1
build=$(realpath -m "$2")
prefix=$(realpath -m "$3")
driver=${4:+$(realpath -m "$4")}
bin=$prefix/bin
share=$prefix/share
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {
    [ "$failures" -eq 0 ] && echo "passed" && exit 0
    exit 1
}

install_tree() {
    # Permissions left by an earlier settings check would stop the removal.
    [ -d "$prefix" ] && chmod -R u+w "$prefix"
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" || fail "cmake --install failed"
    finish
}

files() {
    for path in bin/oskaplot bin/oskaplot-table; do
        [ -x "$prefix/$path" ] || fail "$path is not an installed executable"
    done
    for path in share/applications/oskaplot.desktop \
        share/icons/hicolor/scalable/apps/oskaplot.svg; do
        [ -s "$prefix/$path" ] || fail "$path is missing or empty"
    done
    examples=$(find "$share/oskaplot/examples" -name '*.dat' 2>/dev/null | wc -l)
    [ "$examples" -gt 0 ] || fail "no example data files in share/oskaplot/examples"
    [ -e "$share/oskaplot/examples/truncated.dat" ] && fail "the broken test file is installed"

    # The installed tool runs on its own, away from the build tree.
    help=$(cd / && "$bin/oskaplot-table" --help 2>&1)
    rc=$?
    [ "$rc" -eq 0 ] || fail "oskaplot-table --help exits with $rc: $help"
    [ -n "$help" ] || fail "oskaplot-table --help prints nothing"

    # The installed tool draws on its own, without a display.
    figures=$(mktemp -d)
    written=$(cd / && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$bin/oskaplot-table" --figures "$figures" "$share/oskaplot/examples/P1.dat" 2>&1)
    rc=$?
    [ "$rc" -eq 0 ] || fail "oskaplot-table --figures exits with $rc: $written"
    [ -s "$figures/P1-graphics-x-migration.svg" ] || fail "oskaplot-table --figures wrote no graph: $written"
    rm -rf "$figures"

    # The program is one executable: every library it needs is found.
    missing=$(ldd "$bin/oskaplot" | grep 'not found')
    [ -z "$missing" ] || fail "the installed program lacks a library: $missing"

    if command -v xmllint >/dev/null; then
        xmllint --noout "$share/icons/hicolor/scalable/apps/oskaplot.svg" || fail "icon is not well-formed"
        root=$(xmllint --xpath 'local-name(/*)' "$share/icons/hicolor/scalable/apps/oskaplot.svg")
        [ "$root" = svg ] || fail "icon's root element is '$root', not svg"
    fi
    finish
}

desktop_key() {
    sed -n "s/^$1=//p" "$share/applications/oskaplot.desktop" | head -n 1
}

desktop_entry() {
    entry=$share/applications/oskaplot.desktop
    command -v desktop-file-validate >/dev/null || {
        echo "desktop-file-validate is not installed"
        exit 77
    }
    desktop-file-validate "$entry" || fail "desktop entry does not validate"
    # The entry must start the installed program and name the installed icon.
    exec_line=$(desktop_key Exec)
    program=${exec_line%% *}
    [ -x "$bin/$program" ] || fail "Exec=$exec_line names no installed program in bin"
    icon=$(desktop_key Icon)
    [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon names no installed icon"
    finish
}

# The installed program's directory must really be closed to the user who runs it. As root the
# permission bits would not stop a write, so the program then runs as the unprivileged nobody.
as_runner=()
prepare_runner() {
    if [ "$(id -u)" -eq 0 ]; then
        as_runner=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
    else
        chmod a-w "$bin"
    fi
    if "${as_runner[@]}" test -w "$bin"; then
        echo "cannot make the program's directory unwritable for the run"
        exit 77
    fi
    if ! "${as_runner[@]}" test -x "$bin/oskaplot"; then
        echo "the scratch directory $temp cannot be entered by the user who runs the program"
        exit 77
    fi
}

# run_installed <home> [view button]: with a view button, the driver opens that view first.
run_installed() {
    local home=$1
    # A driver that failed to load would leave the program waiting for a user. Only the program
    # itself gets the driver.
    (cd "$work" && "${as_runner[@]}" timeout 60 env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$home/runtime" OSKAPLOT_END_DRIVER_VIEW="${2:-}" \
        QT_QPA_PLATFORM=offscreen LD_PRELOAD="$driver" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "$bin/oskaplot")
}

new_home() {
    local home=$temp/$1
    mkdir -p "$home"
    mkdir -m 700 "$home/runtime"
    [ "$(id -u)" -eq 0 ] && chown -R "$(id -u nobody):$(id -g nobody)" "$home"
    echo "$home"
}

# The runner may be unable to enter the build tree (a clone in a private directory), so the
# installed tree and the driver run from a copy in a scratch directory.
copy_installed_tree() {
    [ -f "$driver" ] || fail "no end driver at '$driver'"
    temp=$(mktemp -d)
    trap 'chmod -R u+w "$temp"; rm -rf "$temp"' EXIT
    chmod 755 "$temp"
    cp -a "$prefix" "$temp/prefix" || fail "cannot copy the installed tree"
    bin=$temp/prefix/bin
    share=$temp/prefix/share
    cp "$driver" "$temp/end_driver.so"
    chmod 644 "$temp/end_driver.so"
    driver=$temp/end_driver.so
    work=$temp/work
    data=$temp/data
    mkdir -p "$work" "$data"
    cp "$share/oskaplot/examples/"P1.dat "$data/"
    prepare_runner
}

settings_place() {
    copy_installed_tree

    # A first run: no settings file anywhere; END keeps the directory in the user's configuration.
    home=$(new_home first)
    run_installed "$home" || fail "first run exits with $?"
    saved=$home/.config/oskaplot/OSKAPLOT.INI
    [ -f "$saved" ] || fail "first run left no settings file in the configuration directory"
    [ -e "$bin/OSKAPLOT.INI" ] && fail "a settings file was written beside the installed program"
    [ -e "$work/OSKAPLOT.INI" ] && fail "a settings file was written in the working directory"
    if [ -f "$saved" ]; then
        line=$(head -n 1 "$saved" | tr -d '\r')
        directory=${line#\"}
        directory=${directory%\"}
        [ "$line" = "\"$directory\"" ] || fail "settings line is not a quoted directory: $line"
        # With nothing saved, it opens on the installed examples, not on those of the build.
        [ "$directory" = "$share/oskaplot/examples" ] ||
            fail "first run started on '$directory', not on the installed examples"
    fi

    # A later run reads the saved directory from there and opens on it: END writes it back in
    # the program's own form, quoted, where the file held it unquoted with a trailing field.
    home=$(new_home later)
    mkdir -p "$home/.config/oskaplot"
    printf '%s,ignored\r\n' "$data" >"$home/.config/oskaplot/OSKAPLOT.INI"
    [ "$(id -u)" -eq 0 ] && chown -R "$(id -u nobody):$(id -g nobody)" "$home"
    run_installed "$home" || fail "later run exits with $?"
    content=$(od -c "$home/.config/oskaplot/OSKAPLOT.INI")
    expected=$(printf '"%s"\r\n' "$data" | od -c)
    [ "$content" = "$expected" ] || fail "later run saved $(cat -A "$home/.config/oskaplot/OSKAPLOT.INI"), not the directory it was given"
    [ -e "$bin/OSKAPLOT.INI" ] && fail "a settings file was written beside the installed program"
    finish
}

# The installed program, away from the build tree, opens a view: the driver loads the first
# installed example, opens the graphics view and returns from it.
views_open() {
    copy_installed_tree
    home=$(new_home views)
    output=$(run_installed "$home" graphicsButton 2>&1)
    rc=$?
    [ "$rc" -eq 0 ] || fail "the run that opens a view exits with $rc: $output"
    finish
}

case $check in
install) install_tree ;;
files) files ;;
desktop) desktop_entry ;;
settings) settings_place ;;
views) views_open ;;
*)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
