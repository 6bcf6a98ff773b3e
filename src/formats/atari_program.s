; The Atari program that "Save Atari Program..." and the converter's -f xex write: it shows
; a screen of cells of ANTIC mode 2, 4, 5, 6 or 7 in the saved font and colours, then idles. The encoder in
; atari_program.cpp writes the same bytes; a test assembles this file and compares them.
;
;   ca65 -D MODE=2 -D LUM=14 -D BAK=0 -D PF0=24 -D PF1=184 -D PF2=134 -D PF3=68 \
;        --bin-include-dir DIR -o atari_program.o atari_program.s
;   ld65 -C atari_program.cfg -o program.xex atari_program.o
;
; MODE is the ANTIC mode of every row: 2 (one bit per pixel, 40 x 24), 4 (pixel pairs, four
; colours, 40 x 24), 5 (as 4, rows twice as tall, 40 x 12), 6 (64 glyphs, the top two bits of a
; cell its colour, 20 x 24) or 7 (as 6, rows twice as tall, 20 x 12). LUM ... PF3 are the
; editor's colour register values. DIR holds font.bin (1024 bytes, of which modes 6 and 7 take
; the first 512) and screen.bin (the screen's cells row by row, 960 bytes in modes 2 and 4).
;
; It writes the operating system's shadow registers only; the vertical blank copies them into
; the hardware every frame. The whole program lies in $2000-$281F, so it loads under DOS on a
; 32K machine: the font on a 1K boundary (512 bytes in modes 6 and 7), the screen inside one
; 4K block and the display list inside one 1K block, as ANTIC's counters wrap there.

RTCLOK  = $12           ; three bytes, the last one counts the frames
SDMCTL  = $022F
SDLSTL  = $0230
SDLSTH  = $0231
COLOR0  = $02C4         ; COLOR0-COLOR3 = PF0-PF3, COLOR4 = background and border
CHACT   = $02F3
CHBAS   = $02F4
RUNAD   = $02E0

.ifndef MODE
MODE    = 2
.endif

; The registers the modes read. Mode 2 draws its background in PF2 and takes the ink's
; luminance from PF1, so those two get BAK and LUM; the others draw PF0-PF3 on the background.
.if MODE = 2
COLOR1_VALUE = LUM
COLOR2_VALUE = BAK
.elseif MODE >= 4 && MODE <= 7
COLOR1_VALUE = PF1
COLOR2_VALUE = PF2
.else
.error "MODE is 2, 4, 5, 6 or 7"
.endif

; The font's bytes, and the screen's cells across and down.
.if MODE >= 6
FONT_SIZE = 512
COLUMNS = 20
.else
FONT_SIZE = 1024
COLUMNS = 40
.endif
.if MODE = 5 || MODE = 7
ROWS = 12
.else
ROWS = 24
.endif

.segment "XEX"

        .word   $FFFF
        .word   font, program_end - 1

        .org    $2000
font:   .incbin "font.bin", 0, FONT_SIZE
screen: .incbin "screen.bin", 0, COLUMNS * ROWS

; 24 blank lines, the screen's rows with its address in the first, then a jump that waits for
; the vertical blank and starts again.
dlist:  .byte   $70, $70, $70
        .byte   $40 | MODE
        .word   screen
        .repeat ROWS - 1
        .byte   MODE
        .endrepeat
        .byte   $41
        .word   dlist

start:  lda     #0              ; no display while the display list changes
        sta     SDMCTL
        lda     RTCLOK+2
@wait:  cmp     RTCLOK+2        ; one vertical blank, which switches the display off
        beq     @wait
        lda     #<dlist
        sta     SDLSTL
        lda     #>dlist
        sta     SDLSTH
        lda     #>font
        sta     CHBAS
        lda     #2              ; cells of 128 and above shown inverse (modes 2 to 5)
        sta     CHACT
        lda     #PF0
        sta     COLOR0
        lda     #COLOR1_VALUE
        sta     COLOR0+1
        lda     #COLOR2_VALUE
        sta     COLOR0+2
        lda     #PF3
        sta     COLOR0+3
        lda     #BAK
        sta     COLOR0+4
        lda     #$22            ; normal playfield width, display list on
        sta     SDMCTL
idle:   jmp     idle
program_end:

        .reloc
        .word   RUNAD, RUNAD + 1
        .word   start
