// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the batch as a file of rows and checks what every
// run must keep: it ends with status 0, 1 or 2; status 0 tells nothing on
// standard error and 1 tells every refused row; no message echoes more than
// a short prefix of the input; CSV output starts with its
// header; a report is whole or absent; the report file of the working
// directory is never made.
//
// Input layout: byte 0 picks the output (value % 3: testo, csv, report) and,
// from bit 2, the true field; the rest is the file of rows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

#include "batch/batch_run.h"
#include "report_file/report_file.h"

namespace {

void require(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

std::string closed(std::FILE *stream, char *&data, std::size_t &size) {
    std::fclose(stream);
    std::string text(data, size);
    std::free(data);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto output = static_cast<zefra::batch::Output>(bytes[0] % 3);
    const bool exactField = (bytes[0] & 4) != 0;
    std::FILE *in = std::tmpfile();
    if (size > 1) {
        std::fwrite(bytes + 1, 1, size - 1, in);
    }
    std::rewind(in);
    char *outData = nullptr;
    std::size_t outSize = 0;
    char *errData = nullptr;
    std::size_t errSize = 0;
    std::FILE *out = ::open_memstream(&outData, &outSize);
    std::FILE *err = ::open_memstream(&errData, &errSize);

    const int status = zefra::batch::runBatch(
        {.axes = {}, .rowsFile = "-", .output = output, .exactField = exactField}, in, out, err);
    std::fclose(in);
    const std::string written = closed(out, outData, outSize);
    const std::string told = closed(err, errData, errSize);

    require(status == 0 || status == 1 || status == 2, "status out of range");
    // Every message quotes a short prefix of the input at most.
    const auto lines = static_cast<std::size_t>(std::count(told.begin(), told.end(), '\n'));
    require(told.size() <= 1024 * (1 + lines), "a message echoes the input");
    require((status == 0) == told.empty(), "standard error and status disagree");
    if (output == zefra::batch::Output::Csv && status != 2) {
        require(written.starts_with("Focale;Declinazione;Negativo;Oggetto;Unità;Stampa;"),
                "CSV output without its header");
    }
    if (output == zefra::batch::Output::Report) {
        require(written.empty() || (status == 0 && written.starts_with("Win Zefra-CALC v1.5\r\n") &&
                                    written.ends_with("\r\n")),
                "a report in part");
    }
    require(::access(std::string(zefra::kReportFileName).c_str(), F_OK) != 0,
            "the report file was made");
    return 0;
}
