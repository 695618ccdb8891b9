# Sourced by the scripts that need Debian packages. install_packages <build folder> <package>...
# installs those of the packages that are missing (quick when all are there), in one line; the
# package manager's own output goes to packages.log in the build folder (the clone's owner's, as
# the build is: scripts/root.sh), shown whole when the install fails.
source scripts/root.sh

install_packages() {
  local build=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local log="$build/packages.log"
  echo "正在安装 ${#missing[@]} 个 Debian 软件包（软件包管理器的输出见 $log）"
  export DEBIAN_FRONTEND=noninteractive
  quietly "$log" 软件包管理器 "Debian 软件包没有装上" apt_install "${missing[@]}"
}

apt_install() {
  apt-get update && apt-get install -y --no-install-recommends "$@"
}
