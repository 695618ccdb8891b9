#!/usr/bin/env bash
# Builds and runs the whole test suite (offscreen). With QLSW_SANITIZE=1 it does so in a build
# of its own (build-sanitize unless QLSW_BUILD_DIR says otherwise) under AddressSanitizer and
# UndefinedBehaviorSanitizer. Root runs it, as the test of the install needs; any other account is
# told so, and nothing changes. What the suite, run by root, leaves in the build folder of a clone
# of another account's is given back to that account.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/root.sh
needs_root 青岚书屋图书管理系统的测试
if [ "${QLSW_SANITIZE:-0}" = 1 ]; then
  export QLSW_BUILD_DIR=${QLSW_BUILD_DIR:-build-sanitize}
  # Qt and the font libraries keep caches until exit; leaks are not what this run looks for.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
build=${QLSW_BUILD_DIR:-build}
bash scripts/setup.sh
# The D-Bus library's launcher of a bus on the X display, as the staff's desktops have it: a test
# checks that the program never has one launched.
source scripts/packages.sh
install_packages "$build" dbus-x11
trap 'hand_back "$build"' EXIT
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$(nproc)"
