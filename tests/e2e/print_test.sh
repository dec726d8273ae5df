#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Real printing: a private CUPS daemon with a cups-pdf queue as the default
# printer, the program in a real X server, Command2 and OK in the box. Exactly
# one new one-page PDF must arrive whose picture is the window as it is (the
# error label shown): the aspect of the client area, as wide as the page,
# centred, the same image as a grab of the window when both are shrunk, and
# every black mark of the window dark on paper. Both the job the program sent
# and the PDF that comes out hold the window's texts as text (the filters'
# PostScript step must keep which letters the glyphs are, not only how they
# look), and no bitmap stands in for the window on the page that comes out;
# the program's peak memory grows by tens of MB at most while it prints.
# Options for the queue (-o of lpadmin) may follow the program, such as
# Resolution=1200dpi.
# Skips where the daemon cannot run (not root).
#
# usage: print_test.sh ZEFRA_CALC [QUEUE_OPTION...]

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/cups_lib.sh"

app=${1:?usage: print_test.sh ZEFRA_CALC [QUEUE_OPTION...]}
shift
queue_options=("$@")

cups_require
e2e_require Xvfb xdotool import convert compare identify pdfinfo pdftoppm pdftotext pdfimages
e2e_init
cups_start
for option in "${queue_options[@]}"; do
    timeout 20 lpadmin -p PDF -o "$option" || e2e_fail "lpadmin could not set $option"
done
e2e_start_xvfb
e2e_start_app "$app"
e2e_wait_main_window

# Bad input first: the page must show the window as it is, error label and all.
e2e_keys End
e2e_type x
e2e_wait_for "$E2E_WAIT" e2e_error_label_shown || e2e_fail "the error label did not show for 2000x"
# From TxtF back past ChkOutput to Command2, pressed with the space bar.
e2e_keys shift+Tab shift+Tab space
e2e_wait_box
peak_before=$(e2e_peak_kb)
e2e_keys Return
ok_at=$(cups_ms)
cups_wait_printed
e2e_note "PDF done $(($(cups_ms) - ok_at)) ms after OK"
cups_expect_one_page
e2e_remove_later "$cups_pdf"
e2e_note "printed $cups_pdf"
e2e_wait_for "$E2E_WAIT" e2e_window_gone "$e2e_box_win" || e2e_fail "the print box stayed open"
peak_after=$(e2e_peak_kb)
e2e_note "peak memory ${peak_before} kB before printing, ${peak_after} kB after"
((peak_after - peak_before < 60000)) ||
    e2e_fail "printing raised the program's peak memory by $((peak_after - peak_before)) kB"

shown=(
    "FOCALE" "2000x" "mm" "Declinazione:" "0,28 secondi"
    "Tempo massimo di esposizione senza inseguimento" "Errore nell'input dei dati"
    "Seleziona la dimensione del negativo:" "24 x 36" "Dimensioni del campo fotografato"
    "Larghezza" "Altezza" "Diagonale" "1,036 gradi" "0,691 gradi" "1,246 gradi"
    "62,207 primi" "41,471 primi" "74,763 primi"
    "3732,435 secondi" "2488,29 secondi" "4485,828 secondi"
    "Crea file di output (Zefra-out.txt)" "Sul negativo 1 mm corrisponde a:"
    "103,67 secondi" "1,72 primi" "Dimensioni di un oggetto:" "Un oggetto di:" "0,5"
    "Gradi" "Primi" "Secondi" "sarà sul negativo di" "17,361 mm."
    "Formato della stampa:" "(solo per il 24 x 36)" "10 x 15" "13 x 18" "15 x 21"
    "20 x 30" "30 x 45" "50 x 75" "Dimensione sulla stampa:" "72,33 mm." "Esci" "Stampa"
)
# Every text of the window as a PDF holds it, line breaks of wrapped
# captions taken as blanks, ligatures as their letters.
expect_texts() {
    local page_text text
    page_text=$(timeout 60 pdftotext "$1" - | tr -s ' \n' '  ' | sed 's/ﬁ/fi/g; s/ﬂ/fl/g') ||
        e2e_fail "pdftotext failed on $1"
    for text in "${shown[@]}"; do
        [[ $page_text == *"$text"* ]] || e2e_fail "$2 has no text \"$text\": $page_text"
    done
}
expect_texts "$(cups_job_document 1)" "the program's job"
expect_texts "$cups_pdf" "cups-pdf's PDF"
# pdfimages -list: width in column 4, horizontal resolution in column 13.
page_inches=$(timeout 20 pdfinfo "$cups_pdf" | awk '/^Page size:/ { print $3 / 72 }')
widest=$(timeout 20 pdfimages -list "$cups_pdf" |
    awk -v page="$page_inches" 'NR > 2 && $13 > 0 { w = $4 / $13 / page; if (w > max) max = w }
        END { print max + 0 }')
e2e_note "widest image on the page: $widest of its width"
check() {
    awk "BEGIN { exit !($1) }" || e2e_fail "$2"
}
check "$widest < 0.25" "an image $widest of the page wide stands in for the window"

grab=$e2e_tmp/grab.png
page=$e2e_tmp/page
e2e_grab "$grab"
timeout 60 pdftoppm -r 300 -png -singlefile "$cups_pdf" "$page" || e2e_fail "pdftoppm failed"
page=$page.png

read -r grab_w grab_h < <(identify -format '%w %h\n' "$grab")
read -r page_w page_h < <(identify -format '%w %h\n' "$page")
# The printed window: the page without its white margins.
box=$(convert "$page" -fuzz 4% -format '%@' info:)
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "nothing printed on the page ($box)"
box_w=${BASH_REMATCH[1]} box_h=${BASH_REMATCH[2]} box_x=${BASH_REMATCH[3]} box_y=${BASH_REMATCH[4]}
e2e_note "window ${grab_w}x$grab_h, page ${page_w}x$page_h, printed ${box_w}x$box_h at +$box_x+$box_y"
printed=$e2e_tmp/printed.png
convert "$page" -crop "${box_w}x$box_h+$box_x+$box_y" +repage -colorspace gray "$printed"

check "($box_w / $box_h) / ($grab_w / $grab_h) > 0.98 && ($box_w / $box_h) / ($grab_w / $grab_h) < 1.02" \
    "the printed picture has the aspect ${box_w}x$box_h, the window ${grab_w}x$grab_h"
# Scaled to the page's width less its printable margins, not printed as a stamp.
check "$box_w >= 0.9 * $page_w" "the picture is $box_w of the page's $page_w pixels wide"
right=$((page_w - box_x - box_w))
bottom=$((page_h - box_y - box_h))
check "$box_x - $right <= 0.01 * $page_w && $right - $box_x <= 0.01 * $page_w" \
    "not centred across: $box_x left, $right right"
check "$box_y - $bottom <= 0.01 * $page_h && $bottom - $box_y <= 0.01 * $page_h" \
    "not centred down: $box_y above, $bottom below"

# Both shrunk to the same small size and compared in grey: small differences
# of rendering (the printer draws at its own resolution) vanish, a different
# picture does not. The mirrored grab shows that the measure can tell
# pictures apart.
small=160x115!
convert "$printed" -resize "$small" "$e2e_tmp/printed-small.png"
convert "$grab" -resize "$small" -colorspace gray "$e2e_tmp/grab-small.png"
convert "$grab" -flop -resize "$small" -colorspace gray "$e2e_tmp/mirror-small.png"
distance() {
    compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p'
}
same=$(distance "$e2e_tmp/printed-small.png" "$e2e_tmp/grab-small.png")
mirrored=$(distance "$e2e_tmp/printed-small.png" "$e2e_tmp/mirror-small.png")
e2e_note "RMSE printed against window $same, against the mirrored window $mirrored"
[[ -n $same && -n $mirrored ]] || e2e_fail "compare gave no measure"
limit=0.04
check "$same < $limit" "the printed picture differs from the window (RMSE $same)"
check "$mirrored > $limit" "the measure does not tell the window from its mirror image"

# Lines one pixel wide on screen (the outline around the unit buttons, the
# dotted line) must print as wide as they look, not as hairlines of one
# printer dot. Both pictures in tiles of 5 window pixels, each tile its
# darkest point: every tile that holds black in the window must hold a dark
# point on paper.
tile=5
cols=$((grab_w / tile)) rows=$((grab_h / tile))
page_tile=$(awk -v t=$tile -v b="$box_w" -v g="$grab_w" \
    'BEGIN { n = t * b / g; print (n == int(n)) ? n : int(n) + 1 }')
convert "$grab" -colorspace gray -morphology Erode "Rectangle:${tile}x$tile" \
    -sample "${cols}x$rows!" "$e2e_tmp/grab-dark.png"
convert "$printed" -morphology Erode "Rectangle:${page_tile}x$page_tile" \
    -sample "${cols}x$rows!" "$e2e_tmp/printed-dark.png"
tiles() {
    convert "$e2e_tmp/grab-dark.png" "$e2e_tmp/printed-dark.png" -fx "$1" \
        -format '%[fx:round(mean * w * h)]' info:
}
black=$(tiles 'u < 0.3')
faded=$(tiles 'u < 0.3 && v > 0.5')
e2e_note "tiles with black in the window: $black, of them pale on paper: $faded"
check "$black > 100" "the window grab holds no black marks"
check "$faded <= 0.01 * $black" "$faded of the window's $black black tiles came out pale on paper"

e2e_leave
cups_stop
echo "PASS: one one-page PDF with the window's picture"
