#!/bin/sh
# Rebuilds the router fixtures from their descriptions: outlines/NAME.outline gives the flowchart
# flowcharts/NAME.alt (also copied into the self-test set data/Tests/Algo/), and the router's
# text for each test toolchain gives expected/NAME.c, .b and .p (Windows-1252, CR LF, as the
# router returns it). Read every new or changed expected text line by line before keeping it.
# Usage: make_fixtures.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool="$1/bin/plexo-tool"
algo="$here/../../../data/Tests/Algo"
mkdir -p "$here/flowcharts" "$here/expected" "$algo"
for outline in "$here"/outlines/*.outline; do
  name=$(basename "$outline" .outline)
  "$tool" build "$outline" "$here/flowcharts/$name.alt"
  cp "$here/flowcharts/$name.alt" "$algo/$name.alt"
  for lang in c b p; do
    case $lang in c) ini=c.ini ;; b) ini=basic.ini ;; p) ini=pascal.ini ;; esac
    "$tool" route "$here/flowcharts/$name.alt" --toolchain "$here/$ini" 2>/dev/null |
      iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' > "$here/expected/$name.$lang" || true
  done
done
