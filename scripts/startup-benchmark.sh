#!/usr/bin/env bash
# Start-up time to the shown main window against a bare Qt widgets program showing one window,
# both headless and both quitting once their window is shown, measured in the same run.
# Usage: scripts/startup-benchmark.sh [build directory] [runs]   (defaults: build, 20)
set -euo pipefail

build=${1:-build}
runs=${2:-20}
program="$build/bench/views/oskaplot_startup_main_window"
baseline="$build/bench/views/oskaplot_startup_minimal"
for executable in "$program" "$baseline"; do
    if [[ ! -x $executable ]]; then
        echo "missing $executable: build the targets oskaplot_startup_main_window and" \
            "oskaplot_startup_minimal first" >&2
        exit 1
    fi
done
export QT_QPA_PLATFORM=offscreen

# Milliseconds of one start, as a decimal number.
time_one() {
    local start end
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) / 1e6 }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One start of each first, so neither pays for a cold file cache; then alternate, so a change of
# the machine's load hits both alike.
time_one "$program" >/dev/null
time_one "$baseline" >/dev/null
program_times=()
baseline_times=()
for ((i = 0; i < runs; ++i)); do
    program_times+=("$(time_one "$program")")
    baseline_times+=("$(time_one "$baseline")")
done

program_median=$(printf '%s\n' "${program_times[@]}" | median)
baseline_median=$(printf '%s\n' "${baseline_times[@]}" | median)
echo "runs: $runs each, QT_QPA_PLATFORM=offscreen"
echo "main window shown: median $program_median ms"
echo "bare Qt window shown: median $baseline_median ms"
awk -v p="$program_median" -v b="$baseline_median" 'BEGIN { printf "ratio: %.2f\n", p / b }'
