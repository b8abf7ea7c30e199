#!/usr/bin/env bash
# Times the batch table tool on many generated 30-record data files against the minimal program
# that writes the same table files the same safe way (bench/batch_baseline.cpp), in interleaved
# runs with the files in the page cache, and reports medians: on all usable CPUs, and pinned to
# one CPU with taskset. Then the peak memory (maximum resident set size) of the tool on one data
# file of a million records, which it must refuse.
#
#   scripts/batch-benchmark.sh [BUILD_DIR] [FILES] [RUNS]
#   scripts/batch-benchmark.sh --sweep [BUILD_DIR] [FILES] [RUNS]
#
# BUILD_DIR defaults to build-release, a Release build:
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-release --target oskaplot-table oskaplot_batch_baseline
# FILES defaults to 10000, RUNS to 7. TOOL=... and BASELINE=... replace either program, e.g. to
# compare with an older build of the tool. BASELINE_THREADS sets the baseline's threads on all
# CPUs (default: as many as CPUs are usable).
#
# --sweep runs both programs on the first k CPUs for k = 1 .. nproc (the baseline with k
# threads), to show up to which thread count the output directory's lock lets more threads help.
set -euo pipefail

sweep=0
if [[ "${1:-}" == "--sweep" ]]; then
    sweep=1
    shift
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-release}"
files="${2:-10000}"
runs="${3:-7}"
tool="${TOOL:-$build/tools/table/oskaplot-table}"
baseline="${BASELINE:-$build/bench/oskaplot_batch_baseline}"
cpus=$(nproc)
baseline_threads="${BASELINE_THREADS:-$cpus}"
records=30

for program in "$tool" "$baseline"; do
    if [[ ! -x "$program" ]]; then
        echo "batch-benchmark: no program at $program (build oskaplot-table and" \
             "oskaplot_batch_baseline first)" >&2
        exit 2
    fi
done
for command in taskset /usr/bin/time; do
    if ! command -v "$command" > /dev/null; then
        echo "batch-benchmark: $command is missing (packages util-linux and time)" >&2
        exit 2
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/oskaplot-batch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
export LC_ALL=C  # both programs write a decimal point

# One record of the data file format with plausible values; awk writes them all in one process:
# records two months apart, grid distances scattered by up to 2 mm so that some pairs are
# comparable and some are not.
awk_records='
function record(f, n,    day, drift, date) {
    day = 60 * (n - 1); drift = 0.01 * n
    date = (2000 + int(day / 360)) * 10000 + (int(day % 360 / 30) + 1) * 100 + day % 30 + 1
    printf "\"Follow-up radiograph no. %d\"\r\n", n > path
    printf "\"Bench\",\"File%d\",\"01.01.1950\"\r\n", f > path
    printf "\"Date of x-ray:\",%d\r\n\"Side:\",\"R\"\r\n", date > path
    printf "\"Gelenkskontur gefunden\",%.2f,%.2f\r\n", 44 + drift, 38 - drift > path
    printf "\"Kontrastring gefunden\",%.2f,%.2f\r\n", 47 + 2 * drift, 40 + drift > path
    printf "\"Inklination\",%.2f,\"Anteversion\",%.2f\r\n", 43 + 2 * rand(), 13 + 2 * rand() > path
    printf "\"Calibration: ball diameter 28.00 mm\"\r\n" > path
    printf "\"Distances of the comparability grid (mm):\"\r\n" > path
    printf "\"Y1\",%.2f,\"Y2\",%.2f,\"Y3\",%.2f\r\n", 11 + 2 * rand(), 24 + 2 * rand(), 35 + 2 * rand() > path
    printf "\"X1\",%.2f,\"X2\",%.2f,\"X3\",%.2f\r\n", 10 + 2 * rand(), 22 + 2 * rand(), 33 + 2 * rand() > path
    printf "\"Polyethylene wear (x, y):\"\r\n" > path
    printf "3,1,\"W\",\"Abrieb\",%.2f,%.2f,0,\"end\"\r\n", drift, 1.5 * drift > path
}'
awk -v files="$files" -v records="$records" -v dir="$work/data" "$awk_records"'
BEGIN {
    srand(7)
    for (f = 1; f <= files; f++) {
        path = sprintf("%s/P%05d.dat", dir, f)
        for (n = 1; n <= records; n++) record(f, n)
        close(path)
    }
}'
mapfile -d '' data_files < <(find "$work/data" -name '*.dat' -print0 | sort -z)
cat "${data_files[@]}" > /dev/null  # into the page cache

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs one program into a fresh output directory; prints the seconds it took.
#   timed NAME [taskset CPUS] -- PROGRAM ARGS...   (PROGRAM's output directory is $work/out-NAME)
timed() {
    local name="$1" out="$work/out-$1"
    shift
    rm -rf "$out"
    mkdir "$out"
    local start
    start=$(now)
    "$@" > "$work/written-$name.txt"
    awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.3f\n", b - a }'
    local written
    written=$(wc -l < "$work/written-$name.txt")
    if [[ "$written" -ne "$files" ]]; then
        echo "batch-benchmark: $name wrote only $written of $files table files" >&2
        exit 1
    fi
}
run_tool() { timed "$1" "${@:2}" "$tool" --output-dir "$work/out-$1" "${data_files[@]}"; }
run_baseline() { timed "$1" "${@:3}" "$baseline" "$2" "$work/out-$1" "${data_files[@]}"; }

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
echo "files:     $files data files of $records records, medians of $runs interleaved runs"
echo "machine:   $cpus CPUs, ${cpu:-unknown CPU}"

if [[ $sweep -eq 1 ]]; then
    printf '%6s %12s %12s\n' CPUs "tool s" "baseline s"
    for ((k = 1; k <= cpus; k++)); do
        pin=(taskset -c "0-$((k - 1))")
        : > "$work/t.txt"
        : > "$work/b.txt"
        for ((r = 1; r <= runs; r++)); do
            run_tool tool "${pin[@]}" >> "$work/t.txt"
            run_baseline baseline "$k" "${pin[@]}" >> "$work/b.txt"
        done
        printf '%6d %12.3f %12.3f\n' "$k" "$(median < "$work/t.txt")" "$(median < "$work/b.txt")"
    done
    exit 0
fi

for name in all pinned; do : > "$work/tool-$name.txt"; : > "$work/base-$name.txt"; done
for ((r = 1; r <= runs; r++)); do
    run_tool tool >> "$work/tool-all.txt"
    run_baseline baseline "$baseline_threads" >> "$work/base-all.txt"
    if [[ $r -eq 1 ]] && ! diff -r -q "$work/out-tool" "$work/out-baseline" > /dev/null; then
        echo "batch-benchmark: the two programs wrote different table files" >&2
        exit 1
    fi
    run_tool tool taskset -c 0 >> "$work/tool-pinned.txt"
    run_baseline baseline 1 taskset -c 0 >> "$work/base-pinned.txt"
done
tool_all=$(median < "$work/tool-all.txt")
base_all=$(median < "$work/base-all.txt")
tool_pinned=$(median < "$work/tool-pinned.txt")
base_pinned=$(median < "$work/base-pinned.txt")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "all CPUs:  oskaplot-table $tool_all s, baseline ($baseline_threads threads) $base_all s," \
     "ratio $(ratio "$tool_all" "$base_all")"
echo "one CPU:   oskaplot-table $tool_pinned s, baseline (1 thread) $base_pinned s," \
     "ratio $(ratio "$tool_pinned" "$base_pinned")  (taskset -c 0)"

# The refused file: 1,000,000 records, about half a gigabyte.
big="$work/big/million.dat"
mkdir -p "$work/big" "$work/out-big"
awk -v dir="$work/big" "$awk_records"'
BEGIN { srand(7); path = dir "/million.dat"; for (n = 1; n <= 1000000; n++) record(1, n) }'
peak() {
    /usr/bin/time -v "$@" 2> "$work/time.txt" > /dev/null || true
    awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }' "$work/time.txt"
}
echo "memory:    oskaplot-table on one 30-record file $(peak "$tool" --output-dir "$work/out-big" \
     "${data_files[0]}"), on a $(du -m "$big" | cut -f1) MB file of 1,000,000 records" \
     "$(peak "$tool" --output-dir "$work/out-big" "$big") (peak resident set)"
