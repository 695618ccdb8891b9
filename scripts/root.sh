# Sourced, from the clone's top folder, by the scripts that root runs. needs_root <what> refuses a
# run by another account in one line that names the command as root types it, before anything
# changes. Run by root in a clone of another account's (through sudo from that account's desktop,
# as the README says), what the scripts leave in the clone is that account's, so that the clone
# stays wholly its own: as_owner runs a command as the clone's owner (the build, the package
# manager's log), and hand_back <path> gives the owner what root itself made there (the install's
# list of what it installed, the test suite, which needs root, and a build of an earlier run as
# root). In a clone of root's (CI's), both leave everything as it is.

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
