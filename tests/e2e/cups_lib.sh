# SPDX-License-Identifier: GPL-3.0-or-later
# A private CUPS daemon for the printing tests: its own configuration, spool
# and logs in the test's temporary folder, reached only through CUPS_SERVER
# (a Unix socket), with one cups-pdf queue "PDF" as the default printer.
# cups-pdf writes the finished PDF to ~/PDF of the job's user as the passwd
# file has it, so for root that is /root/PDF whatever HOME says.
# Sourced after e2e_lib.sh.

CUPS_PDF_OUT=/root/PDF
CUPS_PDF_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# Exits with the skip code when this machine cannot run the daemon.
cups_require() {
    if ((EUID != 0)); then
        echo "SKIP: a private CUPS daemon with cups-pdf needs root (cups-pdf's backend is root-only)"
        exit "$E2E_SKIP"
    fi
    local tool
    for tool in cupsd lpadmin lpstat lp; do
        if ! command -v "$tool" >/dev/null && [[ ! -x /usr/sbin/$tool ]]; then
            echo "SKIP: $tool is not installed"
            exit "$E2E_SKIP"
        fi
    done
    if [[ ! -x /usr/lib/cups/backend/cups-pdf || ! -r $CUPS_PDF_PPD ]]; then
        echo "SKIP: cups-pdf is not installed"
        exit "$E2E_SKIP"
    fi
    PATH=$PATH:/usr/sbin
}

cups_write_config() {
    local d=$1
    mkdir -p "$d"/{etc,spool,tmp,state,cache,log}
    # The filters run as lp and open the spooled file by its path.
    chmod 0711 "$e2e_tmp" "$d"
    chown root:lp "$d"/{spool,tmp,cache}
    chmod 0710 "$d/spool"
    chmod 0770 "$d/tmp" "$d/cache"
    cat >"$d/cups-files.conf" <<EOF
ServerRoot $d/etc
RequestRoot $d/spool
TempDir $d/tmp
StateDir $d/state
CacheDir $d/cache
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
Printcap $d/printcap
SystemGroup root
User lp
Group lp
EOF
    cat >"$d/cupsd.conf" <<EOF
LogLevel warn
Listen $d/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
IdleExitTimeout 0
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF
}

cups_ready() {
    lpstat -r 2>/dev/null | grep -q 'scheduler is running'
}

cups_queue_empty() {
    [[ -z $(timeout 10 lpstat -o 2>/dev/null) ]]
}

# Starts the daemon and its default queue; exports CUPS_SERVER.
cups_start() {
    local d=$e2e_tmp/cups
    cups_write_config "$d"
    cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/log/stdout" 2>&1 &
    cups_pid=$!
    e2e_track "$cups_pid"
    export CUPS_SERVER=$d/cups.sock
    e2e_wait_for 15 cups_ready ||
        e2e_fail "cupsd did not start: $(cat "$d/log/stdout" "$d/log/error_log" 2>/dev/null)"
    timeout 20 lpadmin -p PDF -v cups-pdf:/ -P "$CUPS_PDF_PPD" -E 2>"$d/log/lpadmin" ||
        e2e_fail "lpadmin could not add the queue: $(cat "$d/log/lpadmin")"
    timeout 20 lpadmin -d PDF || e2e_fail "lpadmin could not make PDF the default"
    [[ $(timeout 10 lpstat -d) == *PDF* ]] || e2e_fail "PDF is not the default printer"
    mkdir -p "$CUPS_PDF_OUT"
    cups_marker=$e2e_tmp/before-printing
    touch "$cups_marker"
    e2e_note "cupsd pid $cups_pid on $CUPS_SERVER"
}

# A daemon alive but answering nothing, as a hung print server; a stopped
# daemon ignores everything but SIGCONT and SIGKILL, so cups_stop thaws it.
cups_freeze() {
    kill -STOP "$cups_pid" || e2e_fail "could not stop cupsd"
    cups_frozen=1
}

# Stops the daemon with SIGSTOP at the moment it takes the next page: strace
# injects the signal into the rename that moves a received document (a
# request file of the spool, named by a counter) to its job. The daemon then
# holds the whole page and has not answered: the client waits on it.
cups_freeze_at_next_page() {
    local paths=() n
    for n in $(seq 1 32); do
        paths+=(-P "$(printf '%s/cups/spool/%08x' "$e2e_tmp" "$n")")
    done
    strace -qq -o /dev/null -p "$cups_pid" "${paths[@]}" -e trace=rename \
        -e inject=rename:signal=SIGSTOP:when=1 &
    cups_strace_pid=$!
    e2e_track "$cups_strace_pid"
    e2e_wait_for 10 cups_traced || e2e_fail "strace did not attach to cupsd"
    cups_armed=$e2e_tmp/armed-$cups_strace_pid
    touch "$cups_armed"
}

# Stops the daemon with SIGSTOP as it starts the next job: strace injects the
# signal into its first spawn of a process, the job's first filter, before
# the daemon has answered the request that set the job going.
cups_freeze_at_next_job() {
    strace -qq -o /dev/null -p "$cups_pid" -e trace=clone,clone3,fork,vfork \
        -e inject=clone,clone3,fork,vfork:signal=SIGSTOP:when=1 &
    cups_strace_pid=$!
    e2e_track "$cups_strace_pid"
    e2e_wait_for 10 cups_traced || e2e_fail "strace did not attach to cupsd"
}

# Waits until the daemon stopped as it started a job, then lets strace go.
cups_wait_frozen_at_job() {
    e2e_wait_for "$E2E_WAIT" cups_stopped_with_job || e2e_fail "cupsd did not stop at the job: $(cups_log)"
    cups_let_strace_go
}

# Stopped for longer than the moment of a traced system call.
cups_stopped_with_job() {
    cups_stopped && sleep 0.3 && cups_stopped
}

cups_let_strace_go() {
    cups_frozen=1
    kill "$cups_strace_pid" 2>/dev/null
    timeout 10 tail --pid="$cups_strace_pid" -f /dev/null || e2e_fail "strace did not end"
    cups_stopped || e2e_fail "cupsd did not stay stopped once strace left"
}

cups_traced() {
    awk '/^TracerPid:/ { exit $2 == 0 }' "/proc/$cups_pid/status"
}

cups_stopped() {
    awk '/^State:/ { exit !($2 == "T" || $2 == "t") }' "/proc/$cups_pid/status"
}

# Traced, the daemon also stops for a moment at each of its system calls.
cups_stopped_with_page() {
    [[ -n $(find "$e2e_tmp/cups/spool" -maxdepth 1 -name 'd*' -newer "$cups_armed") ]] && cups_stopped
}

# Waits until the daemon took the page and stopped, then lets strace go: the
# daemon stays stopped until cups_thaw.
cups_wait_frozen_at_page() {
    e2e_wait_for "$E2E_WAIT" cups_stopped_with_page ||
        e2e_fail "cupsd did not stop at the page: $(cups_log)"
    cups_let_strace_go
}

cups_thaw() {
    kill -CONT "$cups_pid" 2>/dev/null
    cups_frozen=0
}

cups_stop() {
    ((${cups_frozen:-0} == 0)) || cups_thaw
    kill "$cups_pid" 2>/dev/null
    timeout 10 tail --pid="$cups_pid" -f /dev/null || e2e_fail "cupsd did not stop"
}

# The document of job $1 as the daemon received it from its client.
cups_job_document() {
    printf '%s/cups/spool/d%05d-001' "$e2e_tmp" "$1"
}

# The program's peak resident memory so far, in kB.
e2e_peak_kb() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$e2e_app_pid/status"
}

# Milliseconds since the epoch.
cups_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Runs "$@" every 20 ms until it succeeds, for at most $1 milliseconds.
cups_wait_ms() {
    local deadline=$(($(cups_ms) + $1))
    shift
    until "$@"; do
        (($(cups_ms) < deadline)) || return 1
        sleep 0.02
    done
}

# PDFs that cups-pdf wrote since the daemon started, one path a line.
cups_new_pdfs() {
    find "$CUPS_PDF_OUT" -maxdepth 1 -name '*.pdf' -newer "$cups_marker" 2>/dev/null
}

# Jobs of this daemon that printed pages, as its page log has them: unlike
# the PDFs in $CUPS_PDF_OUT, which every daemon's cups-pdf writes into, by
# the job's title and number.
cups_printed_jobs() {
    awk '{ print $3 }' "$e2e_tmp/cups/log/page_log" 2>/dev/null | sort -u | grep -c .
}

# Pages of each printed job, one count a line.
cups_printed_pages() {
    awk '$6 == "total" { print $7 }' "$e2e_tmp/cups/log/page_log" 2>/dev/null
}

cups_some_pdf_arrived() {
    [[ -n $(cups_new_pdfs) ]]
}

cups_job_failed() {
    grep -q '^E .*\[Job ' "$e2e_tmp/cups/log/error_log" 2>/dev/null
}

cups_job_done() {
    cups_job_failed || { cups_some_pdf_arrived && cups_queue_empty; }
}

# Waits until a job has produced its PDF and the queue is empty again; a job
# that the daemon reports as failed ends the wait at once.
cups_wait_printed() {
    e2e_wait_for 60 cups_job_done || e2e_fail "no finished PDF in $CUPS_PDF_OUT: $(lpstat -o); $(cups_log)"
    ! cups_job_failed || e2e_fail "the print job failed: $(cups_log)"
}

cups_log() {
    cat "$e2e_tmp/cups/log/error_log" 2>/dev/null
}

# Checks that exactly one new one-page PDF arrived; sets cups_pdf.
cups_expect_one_page() {
    local pdfs count pages
    pdfs=$(cups_new_pdfs)
    count=$(grep -c . <<<"$pdfs")
    ((count == 1)) || e2e_fail "expected one new PDF, found $count: $pdfs"
    cups_pdf=$pdfs
    [[ -s $cups_pdf ]] || e2e_fail "$cups_pdf is empty"
    pages=$(timeout 20 pdfinfo "$cups_pdf" | awk '/^Pages:/ {print $2}')
    [[ $pages == 1 ]] || e2e_fail "$cups_pdf has ${pages:-no} pages, expected 1"
}
