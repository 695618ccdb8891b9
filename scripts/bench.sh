#!/usr/bin/env bash
# The large-shop benchmark: builds, lays a generated shop of scale 1 once (the file is reused by
# later runs; delete it for a fresh one), and measures every screen's work on it against the same
# work done through the SQLite library alone. The table is printed and written as Markdown.
#   QLSW_BENCH_SCALE  scale of a newly generated shop (1: 100,000 titles, 1,000,000 sales)
#   QLSW_BENCH_SHOP   folder of the shop (its file is DataBase/QLSWDataBase.mdb under it)
#   QLSW_BENCH_REPS   repetitions of each measure (the median is shown)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${QLSW_BUILD_DIR:-build}
shop=${QLSW_BENCH_SHOP:-$build/bench-shop}
file="$shop/DataBase/QLSWDataBase.mdb"
if [ ! -f "$file" ]; then
  mkdir -p "$shop/DataBase"
  "$build/bench/qlsw-bench-gen" "$file" --scale "${QLSW_BENCH_SCALE:-1}" --seed 1
fi
echo "The table is also written to $build/bench-results.md"
exec xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/bench/qlsw-bench" "$file" --reps "${QLSW_BENCH_REPS:-7}" --markdown "$build/bench-results.md"
