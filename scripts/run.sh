#!/usr/bin/env bash
# Builds what the install puts in place, installs the program into its own folder (outside the
# build tree, so that the shop's database survives a clean rebuild) with the shop's database laid
# there when none exists or brought up to date (scripts/install.sh), and starts it
# (scripts/start.sh). Of the install's output only its step's line, the lay tool's line and the
# line on the accounts that may use the program show. Root runs it, through sudo from a staff
# member's desktop; any other account is told so, and nothing changes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/root.sh
needs_root 青岚书屋图书管理系统的安装
bash scripts/setup.sh qlsw_installable
echo "正在安装到 ${QLSW_PREFIX:-/opt/qinglan-bookshop}"
bash scripts/install.sh
exec bash scripts/start.sh "$@"
