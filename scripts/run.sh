#!/usr/bin/env bash
# Builds, installs the program into its own folder (outside the build tree, so that the shop's
# database survives a clean rebuild), lays the database there when none exists or brings the
# existing one up to date, and starts it. Of the install's output only the lay tool's one line
# shows (cmake's own lines begin with "-- ").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
prefix=${QLSW_PREFIX:-/opt/qinglan-bookshop}
cmake --install "${QLSW_BUILD_DIR:-build}" --prefix "$prefix" | { grep -v '^-- ' || true; }
exec "$prefix/QLSW" "$@"
