// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Table rows carry a name: it names the generated test and is what a failure
// prints for the row, instead of the row's bytes.

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zefra::test {

template <typename Case>
concept NamedCase = requires(const Case &c) {
    std::string_view(c.name);
};

template <NamedCase Case> void PrintTo(const Case &c, std::ostream *out) {
    *out << c.name;
}

struct CaseName {
    template <NamedCase Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const {
        return std::string(info.param.name);
    }
};

} // namespace zefra::test
