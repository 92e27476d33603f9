#!/usr/bin/env bash
# Fills a program folder with the files the program looks for beside its
# configurations: the default backdrop (kept if the user has replaced it) and
# the user guide that Help > Contents opens (always the current one).
set -euo pipefail
RESOURCES="$(dirname "$0")/../resources"
FOLDER="$1"
mkdir -p "$FOLDER"
cp -n "$RESOURCES/back3.bmp" "$FOLDER/" 2>/dev/null || true
cp "$RESOURCES/userg2.html" "$FOLDER/"
