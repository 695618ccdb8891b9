# Sourced by the scripts that need Debian packages. install_packages <build folder> <package>...
# installs those of the packages that are missing (quick when all are there), in one line; the
# package manager's own output goes to packages.log in the build folder, shown whole when the
# install fails.
install_packages() {
  local build=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  mkdir -p "$build"
  local log="$build/packages.log"
  echo "Installing ${#missing[@]} Debian packages (the package manager's output: $log)"
  export DEBIAN_FRONTEND=noninteractive
  if ! { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Installing the Debian packages failed; the package manager's output above is kept in $log" >&2
    exit 1
  fi
}
