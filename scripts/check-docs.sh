#!/usr/bin/env bash
# Lists every name of README.md and docs/*.md that the tree does not hold: each `backticked` path
# or code name outside the fenced blocks (of a span of several words, a command, only its paths),
# and each link to a file. A path is found when git tracks it (a file, a folder of tracked files, or
# a module by its name without .h or .cpp), from the top or from src/, or when it exists; one of a
# file that the build or the install makes when the tree names it (under build/ or an absolute
# path: its last part; any other without a source file's ending: the whole). A code name is found when a tracked file other than these
# pages holds it: an identifier as a name or the part of one (DengJi of FrmBookDengJi), a::b whole
# or b as a name, a file name as a tracked file's; names of SQLite's and Qt's headers count too.
# Numbers, options, placeholders (<…>, …) and addresses are no names. Prints file:line: name for
# each one missing and ends with status 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

pages=(README.md docs/*.md)
outside=(-- . ':!README.md' ':!docs/*.md')

# file:line:span of every inline code span outside fenced blocks, and file:line:](target) of links.
spans() {
  awk '
    FNR == 1 { fenced = 0 }
    /^[ \t]*```/ { fenced = !fenced; next }
    !fenced {
      line = $0
      while (match(line, /`[^`]+`/)) {
        print FILENAME ":" FNR ":" substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, RSTART + RLENGTH)
      }
      line = $0
      while (match(line, /\]\([^)]+\)/)) {
        print FILENAME ":" FNR ":](" substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
      }
    }' "${pages[@]}"
}

holds() { git grep -q "$@" "${outside[@]}"; }

tracked() {
  [ -e "$1" ] || [ -n "$(git ls-files -- "$1" | head -n 1)" ]
}

# A name of SQLite's or Qt's own, which the tree uses but need not spell out.
libraries() {
  grep -qw -e "$1" /usr/include/sqlite3.h 2>/dev/null \
    || grep -rqw --include='*.h' -e "$1" /usr/include/x86_64-linux-gnu/qt6 2>/dev/null
}

# Whether the tree holds the token.
found() {
  local t=$1
  t=${t%()}
  t=${t%/}
  case $t in
    build/* | build-sanitize/*) tracked "$t" || holds -F -e "${t##*/}" ;;
    /*) holds -F -e "${t##*/}" ;;
    */*)
      # From the top, or from src/ (the glossary's files); a module by its name; a file that the
      # build or the install makes, by the tree naming it.
      local f
      for f in "$t" "src/$t"; do
        tracked "$f" || tracked "$f.h" || tracked "$f.cpp" && return 0
      done
      [[ ! $t =~ \.(cpp|h|sql|sh|md|cmake|txt|in|json|png)$ ]] && holds -F -e "$t"
      ;;
    *::*) holds -F -e "$t" || holds -E -e "\b${t##*::}\b" ;;
    *.*) [ -n "$(git ls-files | awk -F/ -v name="$t" '$NF == name' | head -n 1)" ] || holds -F -e "$t" ;;
    [A-Z]*)
      # An identifier, or one part of one (DengJi in FrmBookDengJi, Frm in FrmGYS).
      if [[ $t =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]]; then
        holds -E -e "${t}(\b|[A-Z0-9_])" || libraries "$t"
      else
        holds -F -e "$t"
      fi
      ;;
    *)
      if [[ $t =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]]; then
        holds -E -e "\b${t}(\b|[A-Z0-9_])" || libraries "$t"
      else
        holds -F -e "$t"
      fi
      ;;
  esac
}

# Whether a token is a path or a code name at all. In a span of several words (a command), only
# its paths are.
named() {
  local t=$1 words=$2
  [ "${#t}" -gt 1 ] || return 1
  case $t in
    -* | *'<'* | *'>'* | *…* | *'://'* | *'%'* | *'*'* | *'$'* | *"'"*) return 1 ;;
    *::*) ;;
    *:*) return 1 ;;
    .*/*) ;;
    .*) return 1 ;;
  esac
  [[ ! $t =~ ^[-+0-9.,x]*$ ]] || return 1
  ((words == 1)) || [[ $t == */* ]]
}

set -f   # a token is never a pattern of file names
missing=0
declare -A seen
while IFS= read -r record; do
  page=${record%%:*}
  rest=${record#*:}
  line=${rest%%:*}
  span=${rest#*:}
  if [[ $span == "]("* ]]; then
    target=${span#](}
    target=${target%%#*}
    case $target in '' | *://* | mailto:*) continue ;; esac
    if [ ! -e "$(dirname "$page")/$target" ]; then
      echo "$page:$line: ($target)"
      missing=$((missing + 1))
    fi
    continue
  fi
  read -r -a words <<<"$span"
  for token in "${words[@]}"; do
    token=${token//\"/}
    token=${token%%=*}
    token=${token%[,;.]}
    named "$token" "${#words[@]}" || continue
    if [ -z "${seen[$token]+set}" ]; then
      if found "$token"; then seen[$token]=1; else seen[$token]=0; fi
    fi
    if [ "${seen[$token]}" = 0 ]; then
      echo "$page:$line: \`$token\`"
      missing=$((missing + 1))
    fi
  done
done < <(spans)

if ((missing)); then
  echo "$missing names of ${pages[*]} are not in the tree" >&2
  exit 1
fi
echo "Every name of ${pages[*]} is in the tree"
