#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages only), then configures and builds: the target
# given (bash scripts/setup.sh <target>; the run command builds what the install puts in place,
# qlsw_installable), or everything.
# Besides the build's own packages: a small editor and calculator (l3afpad, galculator), which the
# menu items 记事本 and 计算器 open where the desktop has none of its own; the desktop's opener of
# web addresses (xdg-open, of xdg-utils) with a small browser (dillo) for it to take where the
# desktop has none, for 联机帮助; and the checker of the program's menu entry (desktop-file-utils).
# Quick when everything is already there. One line tells each step; the package manager's own
# output goes to packages.log in the build folder and the build's to build.log there, each shown
# whole when its step fails. QLSW_BUILD_DIR names the build folder (build); QLSW_SANITIZE=1
# configures it with AddressSanitizer and UndefinedBehaviorSanitizer; QLSW_WERROR=1 turns every
# compiler warning into an error. Run by root in a clone of another account's, the build is that
# account's (scripts/root.sh), a build folder left by an earlier run as root too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
build=${QLSW_BUILD_DIR:-build}
hand_back "$build"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n
          libsodium-dev libsqlite3-dev libx11-dev fonts-wqy-microhei oxygen-icon-theme xvfb xauth sqlite3
          l3afpad galculator xdg-utils dillo desktop-file-utils)
install_packages "$build" "${packages[@]}"

# Configured every time (quick), so that a folder added since the last run is built too.
# The warnings and the sanitizers are passed either way, so that a folder once configured with
# them does not keep them in its cache.
werror=-DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
if [ "${QLSW_WERROR:-0}" = 1 ]; then
  werror=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON
fi
configured=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLSW_SANITIZE=OFF "$werror")
if [ "${QLSW_SANITIZE:-0}" = 1 ]; then
  configured=(-DCMAKE_BUILD_TYPE=Debug -DQLSW_SANITIZE=ON "$werror")
fi
build_it() {
  as_owner cmake -S . -B "$build" -G Ninja "${configured[@]}" \
    && as_owner cmake --build "$build" --parallel "$(nproc)" ${1:+--target "$1"}
}
log="$build/build.log"
echo "正在构建（$build；构建的输出见 $log）"
quietly "$log" 构建 "程序没有构建成功" build_it "$@"
