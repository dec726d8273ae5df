// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a test inside a fresh directory of its own: the report file is written
// to the current working directory, so every test that may write one gets a
// directory nobody else uses, and leaves the working directory as it found it.

#include <filesystem>
#include <string>

#include <unistd.h>

namespace zefra::test {

class ScopedTempDir {
public:
    ScopedTempDir()
        : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zefra-core-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        }
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~ScopedTempDir() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedTempDir(const ScopedTempDir &) = delete;
    ScopedTempDir &operator=(const ScopedTempDir &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace zefra::test
