#!/usr/bin/env bash
# The README's picture: builds (scripts/setup.sh), lays a small shop in a temporary folder with the
# build's lay tool and a few titles, starts the real program on it under Xvfb with a window manager
# (openbox), logs in as the manager through the tests' driver plugin (tests/app/driver/), which then
# shows the catalogue tab (the toolbar's 浏览 button, "findall"), and saves the screen as
# docs/workspace.png (or the file given). Nothing of it stays but the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QLSW_BUILD_DIR:-build}

# The screen once the program runs on it (called by xvfb-run below, with DISPLAY set).
if [ "${1:-}" = --on-display ]; then
  shop=$2 picture=$3
  openbox >/dev/null 2>&1 &
  manager=$!
  QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$PWD/$build/tests/app/plugins" \
    QT_QPA_GENERIC_PLUGINS=qlswdriver:admin:admin:findall \
    "$shop/QLSW" >"$shop/program.log" 2>&1 &
  program=$!
  # The workspace is there once the main window stands and the login dialog has gone; the grid
  # then reads its first rows.
  shown=
  for _ in $(seq 120); do
    windows=$(xwininfo -root -tree 2>/dev/null || true)
    if grep -q '"青岚书屋图书管理系统 V1.0 Beta 测试版' <<<"$windows" && ! grep -q '测试版 登陆"' <<<"$windows"; then
      shown=1
      break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.5
  done
  [ -n "$shown" ] && sleep 3
  [ -z "$shown" ] || xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng -compression 9 >"$picture"
  kill "$program" "$manager" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ -z "$shown" ]; then
    echo "The workspace did not show; the program said:" >&2
    cat "$shop/program.log" >&2
    exit 1
  fi
  exit 0
fi

picture=$(realpath -m "${1:-docs/workspace.png}")
bash scripts/setup.sh
source scripts/packages.sh
# The window manager, the window list and the screen's picture as PNG.
install_packages "$build" openbox x11-utils x11-apps netpbm

shop=$(mktemp -d)
trap 'rm -rf "$shop"' EXIT
file="$shop/DataBase/QLSWDataBase.mdb"
env -u QLSW_ADMIN_PASSWORD "$build/DataBase/qlsw-laydb" "$file" >/dev/null
sqlite3 "$file" <<'SQL'
INSERT INTO 图书分类 (图书分类号, 图书分类, 所属父类编号) VALUES
    ('01', '文学', '01'), ('0101', '古典小说', '01'), ('0102', '现代小说', '01');
INSERT INTO Book (图书编号, 图书分类号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, 丛书, 关键词, 内容简介, 库存量, 入库时间) VALUES
    ('B0001', '0101', '红楼梦', '青岚出版社', '曹雪芹', '2020-05-01', 59.7, '第1版', '978-7-0000-0001-1', '古典文学名著', '小说', '贾府兴衰', 12, '2024-03-01 09:00:00'),
    ('B0002', '0101', '三国演义', '青岚出版社', '罗贯中', '2019-08-01', 49.8, '第2版', '978-7-0000-0002-8', '古典文学名著', '历史', '三国故事', 8, '2024-03-01 09:00:00'),
    ('B0003', '0101', '水浒传', '青岚出版社', '施耐庵', '2019-09-01', 48, '第1版', '978-7-0000-0003-5', '古典文学名著', '英雄', '梁山好汉', 6, '2024-03-01 09:00:00'),
    ('B0004', '0101', '西游记', '青岚出版社', '吴承恩', '2021-01-01', 52.5, '第1版', '978-7-0000-0004-2', '古典文学名著', '神话', '西天取经', 15, '2024-03-02 10:30:00'),
    ('B0005', '0102', '呐喊', '山月书局', '鲁迅', '2018-06-01', 22, '第3版', '978-7-0000-0005-9', '现代文学', '短篇', '小说集', 20, '2024-03-02 10:30:00'),
    ('B0006', '0102', '边城', '山月书局', '沈从文', '2020-03-01', 25.6, '第1版', '978-7-0000-0006-6', '现代文学', '湘西', '中篇小说', 9, '2024-03-05 14:00:00'),
    ('B0007', '0102', '骆驼祥子', '山月书局', '老舍', '2021-07-01', 28, '第2版', '978-7-0000-0007-3', '现代文学', '北平', '长篇小说', 11, '2024-03-05 14:00:00'),
    ('B0008', '0102', '子夜', '山月书局', '茅盾', '2017-04-01', 36.5, '第1版', '978-7-0000-0008-0', '现代文学', '上海', '长篇小说', 4, '2024-03-06 16:20:00');
SQL
cp "$build/src/app/QLSW" "$shop/QLSW"
xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/screenshot.sh --on-display "$shop" "$picture"
echo "Saved $picture"
