#!/bin/sh
# Rebuilds the port fixtures from their descriptions: outlines/NAME.LANG.outline gives the
# flowchart flowcharts/NAME.LANG.alt, routed with the data tree's toolchain of that target
# into expected/ (avr: NAME.avr.c, pic: NAME.pic.c, pas: NAME.pas.p; Windows-1252, CR LF,
# as the router returns it). Read every new or changed expected text before keeping it.
# Usage: make_fixtures.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool="$1/bin/plexo-tool"
PLEXODESK_DATA_ROOT="$here/../../../../data"
export PLEXODESK_DATA_ROOT
mkdir -p "$here/flowcharts" "$here/expected"
for outline in "$here"/outlines/*.outline; do
  base=$(basename "$outline" .outline)
  case ${base##*.} in
    avr) toolchain="C Atmel ATmega32 avr-gcc" ext=c ;;
    pic) toolchain="C PIC16F877A SDCC" ext=c ;;
    pas) toolchain="Pascal Free Pascal" ext=p ;;
  esac
  "$tool" build "$outline" "$here/flowcharts/$base.alt"
  "$tool" route "$here/flowcharts/$base.alt" --toolchain "$toolchain" |
    iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' > "$here/expected/$base.$ext"
done
