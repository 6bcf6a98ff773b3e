#!/usr/bin/env bash
# Assembles the Atari program's source with ca65 and ld65, with the font, the screen and the
# colours of a few views, and compares the result with what the converter's -f xex writes
# for them: the encoder's 6502 code and layout are the source's, byte for byte.
#   atari_program.sh CONVERTER SOURCE_FOLDER   (the folder of atari_program.s and .cfg)
# Without ca65 or ld65 the test is skipped (status 77), except with CI=true, where that fails.
set -euo pipefail

convert=$(realpath "$1")
source_folder=$(realpath "$2")
. "$(dirname "$0")/need.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

need ca65 ld65

# Writes bytes given as numbers 0-255.
bytes() {
  local escapes
  printf -v escapes '\\x%02x' "$@"
  printf "$escapes"
}

# Byte i of the font is i * 37 mod 256; every cell value -1..254 occurs in the map.
font=()
for ((i = 0; i < 1024; i++)); do font+=($(((i * 37) % 256))); done
bytes "${font[@]}" >font.bin
cell() { echo $((($1 * 7 + $2 * 31) % 256 - 1)); }
ved=(86 69 68 84)
for ((y = 0; y < 40; y++)); do
  for ((x = 0; x < 60; x++)); do
    v=$(((x * 7 + y * 31) % 256 - 1))
    if [ "$v" -lt 0 ]; then ved+=(255 255 255 255); else ved+=("$v" 0 0 0); fi
  done
done
bytes "${ved[@]}" >view.ved
# LUM BAK PF0 PF1 PF2 PF3, then their display colours.
values=(31 148 40 182 134 69)
colours=(71 87 82 67 "${values[@]}")
for ((i = 0; i < 24; i++)); do colours+=(0); done
bytes "${colours[@]}" >colours.col

failed=0
check() {  # check MODE X Y W H
  local mode=$1 x=$2 y=$3 w=$4 h=$5 antic=2 columns=40 rows=24
  case "$mode" in
    gfx) antic=4 ;;
    antic*) antic=${mode#antic} ;;
  esac
  [ "$antic" -ge 6 ] && columns=20
  { [ "$antic" = 5 ] || [ "$antic" = 7 ]; } && rows=12
  local screen=() r c v
  for ((r = 0; r < rows; r++)); do
    for ((c = 0; c < columns; c++)); do
      if [ "$c" -lt "$w" ] && [ "$r" -lt "$h" ]; then
        v=$((((x + c) * 7 + (y + r) * 31) % 256 - 1))
        if [ "$v" -lt 0 ]; then v=0; elif [ "$v" -gt 127 ]; then v=$((v + 1)); fi
      else
        v=0
      fi
      screen+=("$v")
    done
  done
  bytes "${screen[@]}" >screen.bin
  ca65 -D MODE=$antic -D LUM=${values[0]} -D BAK=${values[1]} -D PF0=${values[2]} \
    -D PF1=${values[3]} -D PF2=${values[4]} -D PF3=${values[5]} --bin-include-dir . \
    -o program.o "$source_folder/atari_program.s"
  ld65 -C "$source_folder/atari_program.cfg" -o assembled.xex program.o
  "$convert" view.ved -f xex --font font.bin --colours colours.col --region "$x,$y,$w,$h" \
    --mode "$mode" -o encoded.xex
  if cmp -s assembled.xex encoded.xex; then
    echo "ok: $mode $x,$y,$w,$h"
  else
    echo "FAIL: $mode $x,$y,$w,$h: the encoder's bytes are not the assembler's" >&2
    cmp assembled.xex encoded.xex >&2 || true
    failed=1
  fi
}

check font 0 0 40 24
check gfx 19 15 40 24
check font 3 5 7 2
check gfx 58 38 1 1
check antic2 1 2 40 24
check antic4 0 0 3 3
check antic5 10 20 40 12
check antic6 30 9 20 24
check antic7 2 2 20 12
check antic6 0 0 5 1

# A project of ten fonts (slot s's byte i is s * 17 + i * 5) whose view rows name slots: its
# program of several fonts against the source assembled with FONTS, font.bin of the fonts the
# rows meet from the top and rows.inc of each screen row's font.
le32() { bytes $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
check_rows() {  # check_rows MODE Y H SLOT_OF_MAP_ROW...  (40 slots, 0 for the current slot 1)
  local mode=$1 y=$2 h=$3 antic=2 columns=40 rows=24
  shift 3
  local slots=("$@")
  case "$mode" in
    gfx) antic=4 ;;
    antic*) antic=${mode#antic} ;;
  esac
  [ "$antic" -ge 6 ] && columns=20
  { [ "$antic" = 5 ] || [ "$antic" = 7 ]; } && rows=12
  {
    printf 'FPRJ'
    local s i
    for ((s = 1; s <= 10; s++)); do
      local f=()
      for ((i = 0; i < 1024; i++)); do f+=($(((s * 17 + i * 5) % 256))); done
      bytes "${f[@]}"
    done
    head -c 2500 /dev/zero | tr '\0' '\377'
    bytes "${values[@]}"
    for ((i = 0; i < 6; i++)); do le32 0; done
    local c
    for ((r = 0; r < 40; r++)); do
      for ((c = 0; c < 60; c++)); do le32 $(((c * 7 + r * 31) % 256 - 1 < 0 ? -1 : (c * 7 + r * 31) % 256 - 1)); done
    done
    for ((i = 0; i < 60; i++)); do le32 0; done
    for ((i = 0; i < 10; i++)); do printf '\r\n'; done
    printf 'GWX1'
    bytes 43 0 0 0 2 40 0 "${slots[@]}"
  } >rows.proj
  # The font of each screen row: its map row's, rows past the region the last one's.
  local order=() rowfont=() r slot k found
  : >rows.inc
  : >font.bin
  for ((r = 0; r < rows; r++)); do
    local m=$((r < h ? y + r : y + h - 1))
    slot=${slots[$m]}
    [ "$slot" = 0 ] && slot=1
    found=-1
    for k in "${!order[@]}"; do [ "${order[$k]}" = "$slot" ] && found=$k; done
    if [ "$found" -lt 0 ]; then
      found=${#order[@]}
      order+=("$slot")
      local f=()
      for ((i = 0; i < 1024; i++)); do f+=($(((slot * 17 + i * 5) % 256))); done
      bytes "${f[@]}" >>font.bin
    fi
    echo "ROW$r = $found" >>rows.inc
  done
  local screen=() v
  for ((r = 0; r < rows; r++)); do
    for ((c = 0; c < columns; c++)); do
      v=0
      if [ "$r" -lt "$h" ]; then
        v=$(((c * 7 + (y + r) * 31) % 256 - 1))
        if [ "$v" -lt 0 ]; then v=0; elif [ "$v" -gt 127 ]; then v=$((v + 1)); fi
      fi
      screen+=("$v")
    done
  done
  bytes "${screen[@]}" >screen.bin
  ca65 -D MODE=$antic -D FONTS=${#order[@]} -D LUM=${values[0]} -D BAK=${values[1]} \
    -D PF0=${values[2]} -D PF1=${values[3]} -D PF2=${values[4]} -D PF3=${values[5]} \
    --bin-include-dir . -I . -o program.o "$source_folder/atari_program.s"
  ld65 -C "$source_folder/atari_program.cfg" -o assembled.xex program.o
  "$convert" rows.proj -f xex --region "0,$y,$columns,$h" --mode "$mode" -o encoded.xex
  if cmp -s assembled.xex encoded.xex; then
    echo "ok: rows in $mode, ${#order[@]} fonts"
  else
    echo "FAIL: rows in $mode: the encoder's bytes are not the assembler's" >&2
    cmp assembled.xex encoded.xex >&2 || true
    failed=1
  fi
}

pattern() {  # 40 slots: the first rows' as given, the rest 0
  local out=("$@") i
  for ((i = ${#out[@]}; i < 40; i++)); do out+=(0); done
  echo "${out[@]}"
}
# shellcheck disable=SC2046
check_rows font 0 24 $(pattern 0 0 0 2 2 0 0 0 0 0 7 1)
# shellcheck disable=SC2046
check_rows gfx 2 20 $(pattern 5 5 3 4 5 6 7 8 9 10 1 2 3)
# shellcheck disable=SC2046
check_rows antic5 0 12 $(pattern 0 4 0 0 0 0 0 0 0 0 0 9)
# shellcheck disable=SC2046
check_rows antic6 0 24 $(pattern 1 2 3 4 5 6 7 8 9 10 1 2 3 4 5 6 7 8 9 10 1 2 3 4)
# shellcheck disable=SC2046
check_rows antic7 1 12 $(pattern 0 0 3 3 0 0 0 0 0 0 0 0 6)
exit "$failed"
