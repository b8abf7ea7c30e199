#!/usr/bin/env bash
# Start-up time and peak memory of the program up to its painted, idle main window, against a
# bare Qt widgets window with a label and a button; both quit at the first idle moment after
# their first paint and print the milliseconds from their launch to that moment (the teardown
# is not what a user waits for). The starts alternate, so a change of the machine's load hits
# all alike. Measured: the program run in an empty working directory, with FILES empty .dat
# files in its working directory, and with them in the directory it starts in (named by a
# settings file in the working directory), there also until the background read of that
# directory has filled the lists and they are painted.
# Usage: scripts/startup-benchmark.sh [build directory] [runs] [files]   (defaults: build, 20,
# 100000; 0 files measures only the empty directory)
set -euo pipefail

build=${1:-build}
runs=${2:-20}
files=${3:-100000}
program="$(realpath "$build")/bench/views/oskaplot_startup_main_window"
baseline="$(realpath "$build")/bench/views/oskaplot_startup_minimal"
for executable in "$program" "$baseline"; do
    if [[ ! -x $executable ]]; then
        echo "missing $executable: build the targets oskaplot_startup_main_window and" \
            "oskaplot_startup_minimal first" >&2
        exit 1
    fi
done
if [[ -e $(dirname "$program")/OSKAPLOT.INI ]]; then
    echo "$(dirname "$program")/OSKAPLOT.INI exists and would choose the start directory" >&2
    exit 1
fi
export QT_QPA_PLATFORM=offscreen

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/empty" "$scratch/many" "$scratch/starts-in-many"
if ((files > 0)); then
    (cd "$scratch/many" && seq -f 'file%06g.dat' 1 "$files" | xargs touch)
    printf '"%s"\r\n' "$scratch/many" >"$scratch/starts-in-many/OSKAPLOT.INI"
fi

# name | working directory | executable | its argument
cases=("bare Qt window|$scratch/empty|$baseline|"
    "main window, empty working directory|$scratch/empty|$program|")
if ((files > 0)); then
    cases+=("main window, $files files in the working directory|$scratch/many|$program|"
        "main window, $files files in the start directory|$scratch/starts-in-many|$program|"
        "  the same until the lists are filled|$scratch/starts-in-many|$program|--until-listed")
fi

# Milliseconds from the launch to the idle window, as the program prints them; a start that
# takes over 20 s has hung.
time_one() {
    (cd "$1" && OSKAPLOT_BENCH_START_NS=$(date +%s%N) timeout 20 "$2" ${3:+"$3"} 2>/dev/null)
}

# Peak resident memory of one start in MiB (a separate start: the measuring costs time).
memory_one() {
    local kib
    kib=$(cd "$1" && /usr/bin/time -f %M timeout 20 "$2" ${3:+"$3"} 2>&1 >/dev/null | tail -n 1)
    awk -v k="$kib" 'BEGIN { printf "%.1f\n", k / 1024 }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

declare -A times memories
for entry in "${cases[@]}"; do  # one start each first, so none pays for a cold file cache
    IFS='|' read -r name directory executable argument <<<"$entry"
    time_one "$directory" "$executable" "$argument" >/dev/null
done
for ((i = 0; i < runs; ++i)); do
    for entry in "${cases[@]}"; do
        IFS='|' read -r name directory executable argument <<<"$entry"
        times[$name]+="$(time_one "$directory" "$executable" "$argument") "
        if ((i < 5)); then
            memories[$name]+="$(memory_one "$directory" "$executable" "$argument") "
        fi
    done
done

echo "runs: $runs each (memory: 5 each), QT_QPA_PLATFORM=offscreen, $(nproc) cores"
declare -A medians
for entry in "${cases[@]}"; do
    IFS='|' read -r name directory executable argument <<<"$entry"
    medians[$name]=$(printf '%s\n' ${times[$name]} | median)
    memory=$(printf '%s\n' ${memories[$name]} | median)
    printf '%-52s median %8.1f ms, peak memory %6.1f MiB\n' "$name:" "${medians[$name]}" "$memory"
done
awk -v p="${medians[main window, empty working directory]}" -v b="${medians[bare Qt window]}" \
    'BEGIN { printf "ratio main window / bare Qt window: %.2f\n", p / b }'
# The two starts of a round run one after the other, under nearly the same load of the machine:
# their ratios, round by round, show how far the ratio of the medians can be trusted.
paste <(printf '%s\n' ${times[main window, empty working directory]}) \
    <(printf '%s\n' ${times[bare Qt window]}) | awk '{ print $1 / $2 }' | sort -n |
    awk '{ v[NR] = $1 } END {
        printf "ratio round by round: median %.2f, middle half %.2f to %.2f\n",
            v[int((NR + 1) / 2)], v[int(NR / 4) + 1], v[int(3 * NR / 4) + 1] }'
