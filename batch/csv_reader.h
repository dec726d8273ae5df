// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records of a CSV file with ";" between fields, read as a stream: quotes as
// RFC 4180 has them (a field in double quotes may hold ";", line breaks and
// doubled quotes), lines ending in CR LF, LF or CR. Empty lines are skipped
// and a UTF-8 byte-order mark at the start is left out. A record, its
// fields and each field have a bound, so that no input, /dev/zero included,
// takes more memory than that.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zefra::batch {

class CsvReader {
public:
    // The longest record, its line ends and quotes included, and the longest
    // field: the window's own bound on a typed text.
    static constexpr std::size_t kMaxRecord = 1 << 16;
    static constexpr std::size_t kMaxField = 32766;
    // More than any file of rows has: its header names each input and each
    // result column once at most.
    static constexpr std::size_t kMaxFields = 64;

    // Reads the descriptor as it is, without a buffer in between; beforeWait
    // runs before each read, which may wait for a pipe or a terminal.
    CsvReader(int fd, std::function<void()> beforeWait);

    enum class Result { Record, End, Malformed };

    // Reads the next record. On Malformed, error() says what is wrong, in
    // Italian, and line() is the line where it is.
    Result next();

    std::span<const std::string> fields() const { return {fields_.data(), count_}; }
    // The line that the last record starts on, counting from 1.
    std::size_t line() const { return recordLine_; }
    std::string_view error() const { return error_; }
    // The system's error number when reading failed, 0 otherwise.
    int readError() const { return readError_; }

private:
    int get();
    int peek();
    std::string &newField();
    Result malformed(std::string_view what);
    // Malformed when the record or the field has grown past its bound.
    bool tooLong(const std::string &field) const;
    Result overlong(const std::string &field);

    int fd_;
    std::function<void()> beforeWait_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    // End of input seen: a terminal gives it once for each Ctrl-D, and one
    // ends the rows.
    bool ended_ = false;
    bool atStart_ = true;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 0;
    std::size_t consumed_ = 0; // bytes taken from the input
    std::size_t recordStart_ = 0;
    std::vector<std::string> fields_; // kept between records, for their memory
    std::size_t count_ = 0;
    std::string error_;
    int readError_ = 0;
};

} // namespace zefra::batch
