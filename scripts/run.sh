#!/usr/bin/env bash
# Builds, installs the program into its own folder (outside the build tree, so that the shop's
# database survives a clean rebuild), lays the database there when none exists, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
prefix=${QLSW_PREFIX:-/opt/qinglan-bookshop}
cmake --install "${QLSW_BUILD_DIR:-build}" --prefix "$prefix" >/dev/null
exec "$prefix/QLSW" "$@"
