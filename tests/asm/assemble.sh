#!/usr/bin/env bash
# Assembles the converter's assembler texts of a font in which every byte value occurs, and
# compares what the assembler produces with the font's 1024 bytes.
#   assemble.sh CONVERTER xa|ca65|dasm|mads
# Which texts each assembler takes, by the syntax they are written in:
#   xa    asm, asm-hex (a label line without colon, .BYTE lines)
#   ca65  asm, asm-hex (with --feature labels_without_colons), ca65, and cc65 compiled by cc65
#   dasm  asm, asm-hex (inside a wrapper with "processor 6502" and an org line)
#   mads  no MADS is packaged: the exact shape of the mads text, and its values
# Without the assembler the test is skipped (status 77), except with CI=true, where that fails.
set -euo pipefail

convert=$1
tool=$2
. "$(dirname "$0")/need.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Byte i is i * 37 mod 256: every value occurs four times, and no two neighbours are equal.
for ((i = 0; i < 1024; i++)); do printf "\\$(printf %03o $(((i * 37) % 256)))"; done >font.fnt
[ "$(stat -c %s font.fnt)" -eq 1024 ]

failed=0
check() {  # check WHAT BINARY
  if cmp -s font.fnt "$2"; then
    echo "ok: $1"
  else
    echo "FAIL: $1 does not give the font's bytes" >&2
    cmp font.fnt "$2" >&2 || true
    failed=1
  fi
}

# One memory area from address 0, written raw; every segment the texts and cc65 use.
cat >raw.cfg <<'CFG'
MEMORY { ALL: start = $0, size = $10000, file = %O; }
SEGMENTS {
  ZEROPAGE: load = ALL, type = zp, optional = yes;
  CODE: load = ALL, type = ro, optional = yes;
  RODATA: load = ALL, type = ro, optional = yes;
  DATA: load = ALL, type = rw, optional = yes;
  BSS: load = ALL, type = bss, optional = yes;
}
CFG

"$convert" font.fnt -f asm -o dec.asm
"$convert" font.fnt -f asm-hex -o hex.asm

case "$tool" in
  xa)
    need xa
    for text in dec hex; do
      xa -o "$text.bin" "$text.asm"
      check "xa $text.asm" "$text.bin"
    done
    ;;
  ca65)
    need ca65 ld65 cc65
    for text in dec hex; do
      ca65 --feature labels_without_colons -o "$text.o" "$text.asm"
      ld65 -C raw.cfg -o "$text.bin" "$text.o"
      check "ca65 $text.asm" "$text.bin"
    done
    "$convert" font.fnt -f ca65 -o label.s
    ca65 -o label.o label.s
    ld65 -C raw.cfg -o label.bin label.o
    check "ca65 label.s" label.bin
    "$convert" font.fnt -f cc65 -o array.c
    cc65 -o array.s array.c
    ca65 -o array.o array.s
    ld65 -C raw.cfg -o array.bin array.o
    check "cc65 array.c" array.bin
    # The C array is named by the label, and the exported symbol is what C code links against.
    grep -qE '^[[:space:]]*\.export[[:space:]]+_font$' array.s || { echo "FAIL: cc65 exports no _font" >&2; failed=1; }
    # Fonts named after a register of ca65 and a keyword of C still build.
    cp font.fnt x.fnt
    cp font.fnt char.fnt
    "$convert" x.fnt -f ca65 -o x.s
    if ca65 -o x.o x.s && ld65 -C raw.cfg -o x.bin x.o; then check "ca65 x.s" x.bin; else failed=1; fi
    "$convert" char.fnt -f cc65 -o char.c
    if cc65 -o char.s char.c && ca65 -o char.o char.s && ld65 -C raw.cfg -o char.bin char.o; then
      check "cc65 char.c" char.bin
    else
      failed=1
    fi
    ;;
  dasm)
    need dasm
    for text in dec hex; do
      printf '\tprocessor 6502\n\torg $0\n\tinclude "%s.asm"\n' "$text" >"$text.wrap.asm"
      dasm "$text.wrap.asm" -f3 -o"$text.bin" >dasm.log || { cat dasm.log >&2; failed=1; continue; }
      check "dasm $text.asm" "$text.bin"
    done
    ;;
  mads)
    "$convert" font.fnt -f mads -o mads.asm
    # The label alone on the first line, then 128 lines of eight two-digit values, CR LF each.
    lines=$(wc -l <mads.asm)
    first=$(head -n 1 mads.asm)
    shaped=$(grep -cE $'^    dta (\\$[0-9A-F]{2},){7}\\$[0-9A-F]{2}\r$' mads.asm || true)
    if [ "$lines" -ne 129 ] || [ "$first" != $'font\r' ] || [ "$shaped" -ne 128 ]; then
      echo "FAIL: mads text is not a label and 128 dta lines ($lines lines, $shaped dta)" >&2
      failed=1
    fi
    tail -n +2 mads.asm | tr -d '\r' | sed 's/^    dta //' | tr ',' '\n' | while read -r v; do
      printf "\\$(printf %03o $((16#${v#\$})))"
    done >mads.bin
    check "mads text values" mads.bin
    ;;
  *)
    echo "unknown assembler $tool" >&2
    exit 2
    ;;
esac
exit "$failed"
