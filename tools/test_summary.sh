#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sums up CTest's JUnit reports (ctest --output-junit): how many tests ran,
# passed, failed and were skipped, why each skipped test was skipped (the
# SKIP: line it printed), and the cases skipped inside tests that passed
# (GoogleTest's GTEST_SKIP, Qt Test's QSKIP). Exits with 1 when a test failed
# or a report is missing.
#
# usage: test_summary.sh REPORT.xml...
set -u
status=0
reports=()
for report in "$@"; do
  if [[ -s $report ]]; then
    reports+=("$report")
  else
    echo "no test report $report: its tests did not run" >&2
    status=1
  fi
done
awk '
  function unescape(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
    gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
    return s
  }
  function attribute(line, name,    rest) {
    if (!match(line, name "=\"[^\"]*\"")) return ""
    rest = substr(line, RSTART + length(name) + 2, RLENGTH - length(name) - 3)
    return unescape(rest)
  }
  function close_case() {
    if (test == "") return
    if (skipped) {
      nskipped++
      reasons[nskipped] = test ": " (reason != "" ? reason : "(no reason printed)")
    } else if (failed) {
      nfailed++
      failures[nfailed] = test
    } else {
      npassed++
    }
    test = ""
  }
  /<testcase / {
    close_case()
    test = attribute($0, "name"); skipped = 0; failed = 0; reason = ""; after_skip = 0
    status = attribute($0, "status")
    if (status == "notrun" || status == "disabled") skipped = 1
  }
  /<failure/ { failed = 1 }
  /<skipped/ { skipped = 1 }
  test != "" {
    line = unescape($0)
    sub(/^[ \t]*<system-out>/, "", line)
    if (reason == "" && match(line, /SKIP: .*/)) reason = substr(line, RSTART + 6)
    # GoogleTest: "FILE:LINE: Skipped", the reason, then "[  SKIPPED ] Suite.Name (N ms)".
    if (line ~ /: Skipped$/) { after_skip = 1; case_reason = ""; next }
    if (after_skip == 1) { case_reason = line; after_skip = 0 }
    if (match(line, /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/)) {
      split(line, word, " ")
      ncases++; cases[ncases] = test ": " word[4] ": " case_reason
    }
    # Qt Test: "SKIP   : Class::case(row) reason".
    if (match(line, /^SKIP   : /)) { ncases++; cases[ncases] = test ": " substr(line, 10) }
  }
  /<\/testcase>/ { close_case() }
  END {
    close_case()
    total = npassed + nfailed + nskipped
    printf "%d tests: %d passed, %d failed, %d skipped\n", total, npassed, nfailed, nskipped
    for (i = 1; i <= nfailed; i++) print "  failed: " failures[i]
    for (i = 1; i <= nskipped; i++) print "  skipped: " reasons[i]
    if (ncases > 0) printf "%d cases skipped inside tests that passed:\n", ncases
    for (i = 1; i <= ncases; i++) print "  " cases[i]
    if (nfailed > 0) print "Some tests FAILED."
    else if (nskipped > 0 || ncases > 0) print "No test failed, but not every test ran: see the skips above."
    else print "Every test ran and passed."
    exit nfailed > 0
  }
' /dev/null "${reports[@]}" || status=1
exit "$status"
