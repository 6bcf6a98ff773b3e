; The Atari program that "Save Atari Program..." and the converter's -f xex write: it shows
; a screen of cells of ANTIC mode 2, 4, 5, 6 or 7 in the saved font and colours, then idles. The encoder in
; atari_program.cpp writes the same bytes; a test assembles this file and compares them.
;
;   ca65 -D MODE=2 -D LUM=14 -D BAK=0 -D PF0=24 -D PF1=184 -D PF2=134 -D PF3=68 \
;        --bin-include-dir DIR -I DIR -o atari_program.o atari_program.s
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
;
; A screen of several fonts: -D FONTS=N (2-10), font.bin holds the N fonts of 1024 bytes one
; after the other (modes 6 and 7 take the first 512 of each), and DIR holds rows.inc, which sets
; ROW0 ... ROWn (n = ROWS - 1) to the font of each screen row, 0 the first. The fonts lie one
; after the other from $2000, each on its mode's boundary; the first shows from CHBAS. The line
; before each row whose font differs from the row above raises a display-list interrupt, whose
; handler writes the row's font into CHBASE from a table at the end of the line; a deferred
; vertical-blank routine starts the table again every frame. Everything stays below $8000.

RTCLOK  = $12           ; three bytes, the last one counts the frames
SDMCTL  = $022F
SDLSTL  = $0230
SDLSTH  = $0231
COLOR0  = $02C4         ; COLOR0-COLOR3 = PF0-PF3, COLOR4 = background and border
CHACT   = $02F3
CHBAS   = $02F4
RUNAD   = $02E0
VDSLST  = $0200         ; the display-list interrupt's vector
CHBASE  = $D409
WSYNC   = $D40A         ; a write holds the CPU to the end of the scan line
NMIEN   = $D40E
SETVBV  = $E45C         ; A = 7: the deferred vertical-blank routine is at X (high), Y (low)
XITVBV  = $E462         ; where a deferred vertical-blank routine ends

.ifndef MODE
MODE    = 2
.endif
.ifndef FONTS
FONTS   = 1
.endif
.if FONTS > 1
        .include "rows.inc"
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
font:   .repeat FONTS, k
        .incbin "font.bin", k * 1024, FONT_SIZE
        .endrepeat
screen: .incbin "screen.bin", 0, COLUMNS * ROWS

; 24 blank lines, the screen's rows with its address in the first, then a jump that waits for
; the vertical blank and starts again.
dlist:  .byte   $70, $70, $70
.if FONTS > 1
        ; $80 on the line before a row whose font is not the one above
        .byte   $40 | MODE | (ROW1 <> ROW0) * $80
        .word   screen
        .repeat ROWS - 2, i
        .byte   MODE | (.ident(.sprintf("ROW%d", i + 2)) <> .ident(.sprintf("ROW%d", i + 1))) * $80
        .endrepeat
        .byte   MODE
.else
        .byte   $40 | MODE
        .word   screen
        .repeat ROWS - 1
        .byte   MODE
        .endrepeat
.endif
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
.if FONTS > 1
        lda     #<dli           ; the interrupts, while the display is still off
        sta     VDSLST
        lda     #>dli
        sta     VDSLST+1
        lda     #7
        ldy     #<vbi
        ldx     #>vbi
        jsr     SETVBV
        lda     #$C0            ; display-list interrupts and the vertical blank
        sta     NMIEN
.endif
        lda     #$22            ; normal playfield width, display list on
        sta     SDMCTL
idle:   jmp     idle
.if FONTS > 1
dli:    pha
        txa
        pha
        ldx     dlicount
        lda     dlitable,x
        sta     WSYNC           ; the font changes between two scan lines
        sta     CHBASE
        inc     dlicount
        pla
        tax
        pla
        rti
vbi:    lda     #0              ; every frame from the first interrupt again
        sta     dlicount
        jmp     XITVBV
dlicount:
        .byte   0
dlitable:
        .repeat ROWS - 1, i
        .if .ident(.sprintf("ROW%d", i + 1)) <> .ident(.sprintf("ROW%d", i))
        .byte   >(font + .ident(.sprintf("ROW%d", i + 1)) * FONT_SIZE)
        .endif
        .endrepeat
.endif
program_end:

        .reloc
        .word   RUNAD, RUNAD + 1
        .word   start
