#!/usr/bin/env bash
# Starts the installed program (QLSW_PREFIX, /opt/qinglan-bookshop): the last step of scripts/run.sh.
set -euo pipefail
exec "${QLSW_PREFIX:-/opt/qinglan-bookshop}/QLSW" "$@"
