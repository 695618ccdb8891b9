#!/usr/bin/env bash
# Copies the shop's database onto the backup medium mounted at the folder given, with the engine's
# own backup (also while the program runs): qlsw-backup <folder>. Installed as libexec/qlsw-backup
# under the program's folder; the shop's file is DataBase/QLSWDataBase.mdb of that folder.
# Where no medium is mounted at the folder, nothing is written. The copy holds the password
# hashes: it is made readable by its owner alone, then given its group, the shop's where this
# process holds it (or root runs this) and the account's own where not yet (in the session in
# which the account ran the install, before its next login as a member), and only then made
# readable by that group too (0640). It takes the place of an older copy by a rename, whole; one
# that this account may not replace (another account's on a medium mounted for everyone) stays,
# and the command says so and ends with 1. Where the shop's file or a side file of the engine's
# beside it is the shop's group's and this account may not read and write it (the account that
# ran the install, in that same session, while another member's program has the file open), it
# says that the account needs the group and a new desktop login, and writes nothing.
set -euo pipefail

shop_group=qinglan-bookshop
program_folder=$(dirname "$(dirname "$(realpath "$0")")")
database="$program_folder/DataBase/QLSWDataBase.mdb"

if [ $# != 1 ]; then
  echo "用法：$0 <备份介质的挂载目录>" >&2
  exit 2
fi
medium=$1
if ! mountpoint -q -- "$medium"; then
  echo "$medium 没有挂载备份介质，没有写入任何文件。" >&2
  exit 1
fi
if [ ! -f "$database" ]; then
  echo "找不到书店的数据库 $database，没有写入任何文件。" >&2
  exit 1
fi

cd "$medium"
# In a folder with the sticky bit (a medium mounted for everyone), only the owner of a file, the
# folder's owner and root may replace it: another account's copy stays, and nothing is written.
held_by=$(stat -c %u -- QLSWDataBase.mdb 2>/dev/null || true)
if [ -n "$held_by" ] && [ -k . ] && [ "$(id -u)" != 0 ] && [ "$held_by" != "$(id -u)" ] \
  && [ "$(stat -c %u .)" != "$(id -u)" ]; then
  echo "$medium/QLSWDataBase.mdb 是另一个账号（$(stat -c %U -- QLSWDataBase.mdb)）的备份，不能替换，没有写入任何文件：请该账号或 root 移走它，或者备份到另一个介质。" >&2
  exit 1
fi
umask 077
partial=$(mktemp .QLSWDataBase.mdb.XXXXXX)
trap 'rm -f "$partial" "$partial-journal"' EXIT
if ! failed=$(sqlite3 "$database" ".backup '$partial'" 2>&1); then
  for f in "$database" "$database-wal" "$database-shm"; do
    if [ -e "$f" ] && ! { [ -r "$f" ] && [ -w "$f" ]; } && [ "$(stat -c %G -- "$f")" = "$shop_group" ]; then
      account=$(id -un)
      echo "无法读写书店的数据库文件 $f：只有组 $shop_group 的成员可以备份，当前用户 $account 不能读写（不是该组的成员，或加入该组后还没有重新登录桌面）。请管理员以 root 运行“usermod -aG $shop_group $account”，然后 $account 重新登录桌面。没有写入任何文件。" >&2
      exit 1
    fi
  done
  echo "$failed" >&2
  exit 1
fi

group=$(id -g)
shop_gid=$(getent group "$shop_group" | cut -d: -f3)
if [ -n "$shop_gid" ] && { [ "$(id -u)" = 0 ] || [[ " $(id -G) " == *" $shop_gid "* ]]; }; then
  group=$shop_gid
fi
chgrp "$group" "$partial"
chmod 0640 "$partial"
mv -fT "$partial" QLSWDataBase.mdb
trap - EXIT
echo "书店的数据库已备份到 $medium/QLSWDataBase.mdb，只有属主 $(stat -c %U QLSWDataBase.mdb) 和组 $(stat -c %G QLSWDataBase.mdb) 可以读取。"
