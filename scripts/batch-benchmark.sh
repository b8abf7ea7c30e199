#!/usr/bin/env bash
# Times the batch table tool on many generated 30-record data files against the floor of merely
# reading the same files (cat), in the same run and with the files already in the page cache.
#
#   scripts/batch-benchmark.sh [TOOL] [FILES]
#
# TOOL defaults to build/tools/table/oskaplot-table, FILES to 10000.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-$root/build/tools/table/oskaplot-table}"
files="${2:-10000}"
records=30

if [[ ! -x "$tool" ]]; then
    echo "batch-benchmark: no tool at $tool (build the oskaplot-table target first)" >&2
    exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/oskaplot-batch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/out"

# One awk process writes every file: records two months apart, grid distances scattered by up
# to 2 mm so that some pairs are comparable and some are not.
awk -v files="$files" -v records="$records" -v dir="$work/data" 'BEGIN {
    srand(7)
    for (f = 1; f <= files; f++) {
        path = sprintf("%s/P%05d.dat", dir, f)
        for (n = 1; n <= records; n++) {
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
        }
        close(path)
    }
}'

list_files() { find "$work/data" -name '*.dat' -print0 | sort -z; }
now() { date +%s.%N; }

list_files | xargs -0 cat > /dev/null  # into the page cache

start=$(now)
list_files | xargs -0 cat > /dev/null
floor=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }')

start=$(now)
list_files | xargs -0 "$tool" --output-dir "$work/out" > "$work/written.txt"
elapsed=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }')

written=$(wc -l < "$work/written.txt")
if [[ "$written" -ne "$files" ]]; then
    echo "batch-benchmark: only $written of $files table files written" >&2
    exit 1
fi

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
echo "files:            $files data files of $records records"
echo "machine:          $(nproc) cores, ${cpu:-unknown CPU}"
echo "reading (cat):    ${floor} s"
echo "oskaplot-table:   ${elapsed} s"
awk -v t="$elapsed" -v f="$floor" 'BEGIN {
    if (f > 0) printf "ratio:            %.1f x the reading floor\n", t / f
}'
