#!/usr/bin/env bash
# Starts the installed program (QLSW_PREFIX, /opt/qinglan-bookshop): the last step of scripts/run.sh.
# The program never runs as root. Run by root through sudo from a staff member's desktop, it starts
# as the account that ran sudo, in that account's session: its home (where the display's
# authority file may be, when XAUTHORITY is not set), and its runtime folder /run/user/<uid> where
# it has one, in which the program finds the session bus (an account without a bus there gets
# none: the program itself never lets one be launched for it); the display that sudo kept stays.
# Nothing stays behind the program: this script becomes the program. Where there is no desktop
# session (no DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM: a server over ssh, say) or nobody to
# start it for (root not through sudo), one line says that the program is installed and how the
# staff start it, and the script ends with 0, as the install worked.
set -euo pipefail
prefix=${QLSW_PREFIX:-/opt/qinglan-bookshop}
program="$prefix/QLSW"

installed() {
  echo "青岚书屋图书管理系统已安装在 $prefix；员工在自己的桌面会话中从应用程序菜单（办公）打开“青岚书屋图书管理系统”，或运行 $program。"
  exit 0
}

[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ] || installed
[ "$(id -u)" = 0 ] || exec "$program" "$@"

account=${SUDO_USER:-}
entry=
[ -z "$account" ] || entry=$(getent passwd "$account") || true
IFS=: read -r _ _ uid gid _ home _ <<<"$entry"
[ -n "$entry" ] && [ "$uid" != 0 ] || installed

# What sudo left of root's session goes; the account's own takes its place.
unset XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS MAIL
session=(HOME="$home" USER="$account" LOGNAME="$account")
runtime=/run/user/$uid
if [ -d "$runtime" ] && [ "$(stat -c %u "$runtime")" = "$uid" ]; then
  session+=(XDG_RUNTIME_DIR="$runtime")
fi
cd "$home" 2>/dev/null || cd /
exec setpriv --reuid="$uid" --regid="$gid" --init-groups -- env "${session[@]}" "$program" "$@"
