// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the batch on an input given as bytes, catching its output and its
// messages; and takes the CSV output apart.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"

namespace zefra::test {

struct BatchOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A stream that hands what is written to it to a string when closed.
class MemoryStream {
public:
    MemoryStream()
        : file_(::open_memstream(&data_, &size_)) {}
    ~MemoryStream() {
        close();
        std::free(data_);
    }
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    std::FILE *file() const { return file_; }
    std::string take() {
        close();
        return {data_, size_};
    }

private:
    void close() {
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
    }
    char *data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE *file_;
};

inline BatchOutcome runBatchOn(const batch::Request &request, std::string_view input = {}) {
    std::FILE *in = std::tmpfile();
    if (!input.empty()) {
        std::fwrite(input.data(), 1, input.size(), in);
    }
    std::rewind(in);
    MemoryStream out;
    MemoryStream err;
    BatchOutcome outcome;
    outcome.status = batch::runBatch(request, in, out.file(), err.file());
    std::fclose(in);
    outcome.out = out.take();
    outcome.err = err.take();
    return outcome;
}

inline batch::Request fromStandardInput(batch::Output output) {
    return {.axes = {}, .rowsFile = "-", .output = output, .exactField = false};
}

inline std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const auto at = text.find(separator);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + separator.size());
    }
}

// The records of a CSV output whose fields hold no quotes, each cut at ";".
inline std::vector<std::vector<std::string>> csvRecords(std::string_view csv) {
    std::vector<std::vector<std::string>> records;
    if (!csv.ends_with("\r\n")) {
        return records;
    }
    csv.remove_suffix(2);
    for (const std::string &line : split(csv, "\r\n")) {
        records.push_back(split(line, ";"));
    }
    return records;
}

} // namespace zefra::test
