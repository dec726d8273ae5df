// SPDX-License-Identifier: GPL-3.0-or-later
// The core must read and write numbers the Italian way whatever the locale, so
// the suite runs under the locale of its environment (CTest runs it under C and
// under locales with a decimal comma), set for both the C and the C++ library.
// A locale that cannot be set (not generated on this machine) would make such
// a run prove nothing, so the run is skipped, saying so.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <locale>

#include <gtest/gtest.h>

// CTest's SKIP_RETURN_CODE of these runs.
constexpr int kSkipped = 77;

int main(int argc, char **argv) {
    const char *wanted = std::getenv("LC_ALL");
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::printf("SKIP: the locale %s is not generated here (tools/packages.sh generates it)\n",
                    wanted ? wanted : "(unset)");
        return kSkipped;
    }
    try {
        std::locale::global(std::locale(""));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cannot set the C++ locale %s: %s\n", wanted ? wanted : "(unset)",
                     error.what());
        return EXIT_FAILURE;
    }
    std::printf("locale in force: %s, decimal point \"%s\"\n", std::setlocale(LC_ALL, nullptr),
                std::localeconv()->decimal_point);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
