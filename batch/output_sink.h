// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

namespace zefra::batch {

// Output gathered in memory and handed to the stream in large pieces: the
// memory stays the same however many rows go through.
class Sink {
public:
    static constexpr std::size_t kFlushSize = 1 << 16;

    explicit Sink(std::FILE *out)
        : out_(out) {
        text.reserve(kFlushSize * 2);
    }
    void flushIfFull() {
        if (text.size() >= kFlushSize) {
            flush();
        }
    }
    // Hands everything to the system, so a reader at the other end of a
    // pipe has it; after a failure nothing more is written.
    void flush() {
        if (error_ == 0 && !text.empty() &&
            std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
            error_ = errno != 0 ? errno : EIO;
        }
        text.clear();
        if (error_ == 0 && std::fflush(out_) != 0) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    bool failed() const { return error_ != 0; }
    // 0 when every byte reached the stream, else the system's error number.
    int finish() {
        flush();
        return error_;
    }

    std::string text;

private:
    std::FILE *out_;
    int error_ = 0;
};

} // namespace zefra::batch
