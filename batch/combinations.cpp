// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/combinations.h"

#include <cstdint>

namespace zefra::batch {

Combinations::Combinations(std::span<const Axis> axes)
    : axes_(axes)
    , position_(axes_.size(), 0) {
    for (const Axis &axis : axes_) {
        done_ = done_ || axis.values.empty();
    }
}

std::size_t Combinations::size() const {
    std::size_t rows = 1;
    for (const Axis &axis : axes_) {
        if (axis.values.empty()) {
            return 0;
        }
        if (rows > SIZE_MAX / axis.values.size()) {
            return SIZE_MAX;
        }
        rows *= axis.values.size();
    }
    return rows;
}

bool Combinations::next(Row &row) {
    if (done_) {
        return false;
    }
    if (started_) {
        // An odometer: the last axis turns, and carries into the one before.
        std::size_t i = axes_.size();
        for (;;) {
            if (i == 0) {
                done_ = true;
                return false;
            }
            --i;
            if (++position_[i] < axes_[i].values.size()) {
                break;
            }
            position_[i] = 0;
        }
    }
    started_ = true;
    row = startRow();
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        setInput(row, axes_[i].column, axes_[i].values[position_[i]]);
    }
    return true;
}

} // namespace zefra::batch
