// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/csv_reader.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <unistd.h>

namespace zefra::batch {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;
constexpr int kEnd = -1;

} // namespace

CsvReader::CsvReader(int fd, std::function<void()> beforeWait)
    : fd_(fd)
    , beforeWait_(std::move(beforeWait))
    , buffer_(kBufferSize) {}

int CsvReader::peek() {
    if (begin_ == end_) {
        if (ended_) {
            return kEnd;
        }
        if (beforeWait_) {
            beforeWait_();
        }
        ssize_t got = 0;
        do {
            got = ::read(fd_, buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        begin_ = 0;
        end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        if (got <= 0) {
            ended_ = true;
            readError_ = got < 0 ? errno : 0;
            return kEnd;
        }
    }
    return static_cast<unsigned char>(buffer_[begin_]);
}

int CsvReader::get() {
    const int c = peek();
    if (c != kEnd) {
        ++begin_;
        ++consumed_;
    }
    return c;
}

std::string &CsvReader::newField() {
    if (count_ == fields_.size()) {
        fields_.emplace_back();
    }
    std::string &field = fields_[count_++];
    field.clear();
    return field;
}

CsvReader::Result CsvReader::malformed(std::string_view what) {
    error_ = what;
    recordLine_ = line_;
    return Result::Malformed;
}

bool CsvReader::tooLong(const std::string &field) const {
    return field.size() > kMaxField || consumed_ - recordStart_ > kMaxRecord || count_ > kMaxFields;
}

// Told at the line where the record starts, without the text: it may be
// anything, /dev/zero's bytes included.
CsvReader::Result CsvReader::overlong(const std::string &field) {
    if (field.size() > kMaxField) {
        error_ = "un campo supera " + std::to_string(kMaxField) + " byte";
    } else if (count_ > kMaxFields) {
        error_ = "la riga ha più di " + std::to_string(kMaxFields) + " campi";
    } else {
        error_ = "la riga supera " + std::to_string(kMaxRecord) + " byte";
    }
    return Result::Malformed;
}

CsvReader::Result CsvReader::next() {
    if (atStart_) {
        atStart_ = false;
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        if (peek() == static_cast<unsigned char>(kMark[0])) {
            for (const char c : kMark) {
                if (peek() != static_cast<unsigned char>(c)) {
                    break;
                }
                get();
            }
        }
    }
    for (;;) {
        count_ = 0;
        recordLine_ = line_;
        recordStart_ = consumed_;
        bool quotedAny = false;
        for (;;) {
            std::string &field = newField();
            if (tooLong(field)) {
                return overlong(field);
            }
            int c = peek();
            if (c == '"') {
                quotedAny = true;
                get();
                for (;;) {
                    c = get();
                    if (c == kEnd) {
                        return malformed(readError_ != 0 ? "lettura non riuscita"
                                                         : "virgolette non chiuse");
                    }
                    if (c == '"') {
                        if (peek() != '"') {
                            break;
                        }
                        get();
                    } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
                        ++line_;
                    }
                    field.push_back(static_cast<char>(c));
                    if (tooLong(field)) {
                        return overlong(field);
                    }
                }
                c = peek();
                if (c != ';' && c != '\n' && c != '\r' && c != kEnd) {
                    return malformed("testo dopo le virgolette che chiudono un campo");
                }
            } else {
                // Taken from the buffer a stretch at a time, up to the
                // character that ends the field.
                const auto stops = [](char ch) {
                    return ch == ';' || ch == '\n' || ch == '\r' || ch == '"';
                };
                while (c != kEnd) {
                    const char *first = buffer_.data() + begin_;
                    const char *last = buffer_.data() + end_;
                    const char *stop = std::find_if(first, last, stops);
                    field.append(first, stop);
                    begin_ += static_cast<std::size_t>(stop - first);
                    consumed_ += static_cast<std::size_t>(stop - first);
                    if (tooLong(field)) {
                        return overlong(field);
                    }
                    if (stop != last) {
                        c = peek();
                        break;
                    }
                    c = peek();
                }
                if (c == '"') {
                    return malformed("virgolette dentro un campo che non comincia con esse");
                }
            }
            c = get();
            if (c == ';') {
                continue;
            }
            if (c == '\r' && peek() == '\n') {
                get();
            }
            if (c != kEnd) {
                ++line_;
            }
            break;
        }
        if (readError_ != 0) {
            return malformed("lettura non riuscita");
        }
        const bool emptyLine = count_ == 1 && fields_[0].empty() && !quotedAny;
        if (!emptyLine) {
            return Result::Record;
        }
        if (peek() == kEnd) {
            return readError_ != 0 ? malformed("lettura non riuscita") : Result::End;
        }
    }
}

} // namespace zefra::batch
