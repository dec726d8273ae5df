#!/bin/bash
# Real printing: a private CUPS daemon with a cups-pdf queue as the default
# printer, the program in a real X server, Command2 and OK in the box. Exactly
# one new one-page PDF must arrive whose picture is the window as it is (the
# error label shown): the aspect of the client area, as wide as the page,
# centred, the same image as a grab of the window when both are shrunk, and
# every black mark of the window dark on paper. Skips where the daemon cannot
# run (not root).
#
# usage: print_test.sh ZEFRA_CALC

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/cups_lib.sh"

app=${1:?usage: print_test.sh ZEFRA_CALC}

cups_require
e2e_require Xvfb xdotool import convert compare identify pdfinfo pdftoppm
e2e_init
cups_start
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
e2e_keys Return
cups_wait_printed
cups_expect_one_page
e2e_remove_later "$cups_pdf"
e2e_note "printed $cups_pdf"
e2e_wait_for "$E2E_WAIT" e2e_window_gone "$e2e_box_win" || e2e_fail "the print box stayed open"

grab=$e2e_tmp/grab.png
page=$e2e_tmp/page
e2e_grab "$grab"
timeout 60 pdftoppm -r 300 -png -singlefile "$cups_pdf" "$page" || e2e_fail "pdftoppm failed"
page=$page.png

check() {
    awk "BEGIN { exit !($1) }" || e2e_fail "$2"
}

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
