#!/usr/bin/env bash
# Installs the build (QLSW_BUILD_DIR, build) into the program's folder (QLSW_PREFIX,
# /opt/qinglan-bookshop) and its menu entry into QLSW_APPLICATIONS_DIR
# (/usr/local/share/applications), so that the shop's staff can use it under their own accounts.
#
# 1. The shop's file first, by the build's own lay tool: it lays a new file, brings an older one
#    up to date, or refuses the file, and says so in one line. A refused file stops the install
#    before anything else is touched: the installed program and the menu entry stay as they were.
# 2. The build is installed into a staging folder, each of its files is copied beside the installed
#    one, and then all take their places by renames in one step, so that every file is the old one
#    or the new one whole, also for a till that is running the program meanwhile, and a stop never
#    leaves new files beside old ones.
# 3. Run by root: the accounts that may use the program are the members of the group
#    qinglan-bookshop (made here when missing). The database's folder belongs to that group,
#    with set-group-ID, so that the engine's side files that any member's program makes there
#    belong to it too, and the file and those side files are readable and writable by the group
#    alone (never by others). Run through sudo, the account that ran it becomes a member and the
#    owner of the folder and the file, so that it can work at once, before it logs in again.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${QLSW_BUILD_DIR:-build}
prefix=${QLSW_PREFIX:-/opt/qinglan-bookshop}
group=qinglan-bookshop
folder="$prefix/DataBase"
database="$folder/QLSWDataBase.mdb"

"$build/DataBase/qlsw-laydb" "$database" || exit 1

# Ctrl+C (or a stop) ends the install between two of its steps, and the clean-up then runs to its
# end, whatever further stops come meanwhile: nothing staged or half copied stays behind.
trap 'trap "" INT TERM HUP; exit 130' INT TERM HUP
stage=$(mktemp -d)
moving=()
cleanup() {
  trap '' INT TERM HUP
  rm -rf "$stage"
  for f in "${moving[@]}"; do rm -f "$f"; done
}
trap cleanup EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" | { grep -v '^-- ' || true; }
# The list of what it installed, which it writes into the build, is the build's owner's
# (scripts/root.sh).
source scripts/root.sh
hand_back "$build/install_manifest.txt"
targets=()
while IFS= read -r -d '' staged; do
  target=${staged#"$stage"}
  mkdir -p "$(dirname "$target")"
  partial="$target.installing-$$"
  moving+=("$partial")
  targets+=("$target")
  cp -P --preserve=mode "$staged" "$partial"
done < <(find "$stage" \( -type f -o -type l \) -print0)
# Every file stands copied beside the one it replaces; the renames are one step, which a stop does
# not cut short (what runs them ignores it), so that the installed files are the old ones, all of
# them, or the new ones, all of them. A stop that came meanwhile ends the install after it.
stopped=
trap 'stopped=1' INT TERM HUP
(
  trap '' INT TERM HUP
  for i in "${!targets[@]}"; do mv -fT "${moving[$i]}" "${targets[$i]}"; done
)
trap 'trap "" INT TERM HUP; exit 130' INT TERM HUP
[ -z "$stopped" ] || exit 130

if [ "$(id -u)" != 0 ]; then
  exit 0
fi
getent group "$group" >/dev/null || groupadd --system "$group"
owner=
if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] && id -u "$SUDO_USER" >/dev/null 2>&1; then
  owner=$SUDO_USER
  usermod -aG "$group" "$owner"
fi
chgrp "$group" "$folder"
chmod 2775 "$folder"
[ -z "$owner" ] || chown "$owner" "$folder"
for f in "$database" "$database-wal" "$database-shm" "$database-journal"; do
  [ -e "$f" ] || continue
  chgrp "$group" "$f"
  chmod 0660 "$f"
  [ -z "$owner" ] || chown "$owner" "$f"
done
members=$(getent group "$group" | cut -d: -f4)
echo "可以使用本系统的账号：组 $group 的成员（${members:-尚无}）；加入另一个账号：以 root 运行 usermod -aG $group <账号>，该账号重新登录桌面后生效。"
