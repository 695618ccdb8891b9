#!/bin/sh
# The stand-in's lay tool: makes the file it is given, as the lay tool lays the shop's.
mkdir -p "$(dirname "$1")" && touch "$1" && echo "已建立数据库：$1"
