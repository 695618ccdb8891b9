# Sourced, from the clone's top folder, by the scripts that root runs. needs_root <what> refuses a
# run by another account in one line that names the command as root types it, before anything
# changes. Run by root in a clone of another account's (through sudo from that account's desktop,
# as the README says), what the scripts leave in the clone is that account's, so that the clone
# stays wholly its own: as_owner runs a command as the clone's owner (the build, the package
# manager's log), and hand_back <path> gives the owner what root itself made there (the install's
# list of what it installed, the test suite, which needs root, and a build of an earlier run as
# root). In a clone of root's (CI's), both leave everything as it is. quietly keeps a step's own
# output (the package manager's, the build's) in a log of the owner's, shown only when it fails.

needs_root() {
  [ "$(id -u)" = 0 ] && return 0
  echo "$1要以 root 身份运行：sudo bash $0" >&2
  exit 1
}

clone_owner=
if [ "$(id -u)" = 0 ] && [ "$(stat -c %u .)" != 0 ]; then
  clone_owner=$(getent passwd "$(stat -c %u .)") || clone_owner=
fi
IFS=: read -r owner_name _ owner_uid owner_gid _ owner_home _ <<<"$clone_owner"

as_owner() {
  if [ -z "$clone_owner" ]; then
    "$@"
  else
    setpriv --reuid="$owner_uid" --regid="$owner_gid" --init-groups -- \
      env HOME="$owner_home" USER="$owner_name" LOGNAME="$owner_name" "$@"
  fi
}

hand_back() {
  [ -n "$clone_owner" ] && [ -e "$1" ] || return 0
  find "$1" ! -user "$owner_uid" -exec chown -h "$owner_uid:$owner_gid" {} +
}

# quietly <log> <whose output> <what failed> <command>...: runs the command with its output in the
# log, made anew; where it fails, the log is shown whole with a line that names it, and the script
# ends with 1.
quietly() {
  local log=$1 whose=$2 failed=$3
  shift 3
  as_owner mkdir -p "$(dirname "$log")"
  as_owner touch "$log"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "$failed；${whose}的输出如上，也保存在 $log" >&2
    exit 1
  fi
}
