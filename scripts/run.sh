#!/usr/bin/env bash
# Builds, installs the program into its own folder (outside the build tree, so that the shop's
# database survives a clean rebuild) with the shop's database laid there when none exists or
# brought up to date (scripts/install.sh), and starts it (scripts/start.sh). Of the install's output
# only its step's line, the lay tool's line and the line on the accounts that may use the program
# show.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "Installing into ${QLSW_PREFIX:-/opt/qinglan-bookshop}"
bash scripts/install.sh
exec bash scripts/start.sh "$@"
