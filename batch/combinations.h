// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table that inputs given several times on the command line make: one
// row for every combination of their values. The inputs vary in the order
// they were first given, the last one fastest, each through its values in
// the order given; an input not given keeps its start value.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "batch/inputs.h"

namespace zefra::batch {

struct Axis {
    Column column;
    std::vector<std::string> values; // at least one, each one setInput accepts
};

class Combinations {
public:
    // The axes stay the caller's, and must outlive this.
    explicit Combinations(std::span<const Axis> axes);

    // The number of rows, or SIZE_MAX when it does not fit.
    std::size_t size() const;

    // The next row; false after the last one.
    bool next(Row &row);

private:
    std::span<const Axis> axes_;
    std::vector<std::size_t> position_; // of each axis, in its values
    bool started_ = false;
    bool done_ = false;
};

} // namespace zefra::batch
