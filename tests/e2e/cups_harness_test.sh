#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The private print daemon alone, without the program: a one-page PostScript
# job sent to the default queue comes out as one one-page PDF. When the
# window's printing test fails, this one tells whether the daemon is at fault.

here=$(dirname "$0")
source "$here/e2e_lib.sh"
source "$here/cups_lib.sh"

cups_require
e2e_require pdfinfo
e2e_init
cups_start

job=$e2e_tmp/job.ps
cat >"$job" <<'PS'
%!PS-Adobe-3.0
%%Pages: 1
%%EndComments
%%Page: 1 1
/Helvetica findfont 24 scalefont setfont
72 720 moveto (harness) show
showpage
%%EOF
PS
timeout 20 lp -t harness "$job" >/dev/null || e2e_fail "lp could not submit the job"
cups_wait_printed
cups_expect_one_page
e2e_remove_later "$cups_pdf"
timeout 20 pdftotext "$cups_pdf" - | grep -q harness || e2e_fail "the PDF does not hold the printed text"
cups_stop
echo "PASS: one one-page PDF: $cups_pdf"
