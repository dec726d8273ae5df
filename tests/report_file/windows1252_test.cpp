// SPDX-License-Identifier: GPL-3.0-or-later
// The report's character set: UTF-8 text turned into Windows-1252 bytes, with
// "?" for what Windows-1252 cannot hold.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "case_names.h"
#include "report_file/report_file.h"

namespace zefra {
namespace {

using test::PrintTo;

struct EncodingCase {
    std::string_view name;
    std::string_view utf8;
    std::string_view bytes;
};

class Windows1252 : public testing::TestWithParam<EncodingCase> {};

TEST_P(Windows1252, EncodesOneByteACharacter) {
    EXPECT_EQ(encodeWindows1252(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Texts, Windows1252,
                         testing::Values(EncodingCase{"Empty", "", ""},
                                         EncodingCase{"Ascii", "  24 x  36", "  24 x  36"},
                                         EncodingCase{"EGrave", "\xC3\xA8", "\xE8"},
                                         EncodingCase{"AGrave", "sar\xC3\xA0", "sar\xE0"},
                                         EncodingCase{"NoBreakSpace", "\xC2\xA0", "\xA0"},
                                         EncodingCase{"YDiaeresis", "\xC3\xBF", "\xFF"},
                                         EncodingCase{"Euro", "\xE2\x82\xAC", "\x80"},
                                         EncodingCase{"LowQuote", "\xE2\x80\x9A", "\x82"},
                                         EncodingCase{"Ellipsis", "\xE2\x80\xA6", "\x85"},
                                         EncodingCase{"CapitalZCaron", "\xC5\xBD", "\x8E"},
                                         EncodingCase{"SmallZCaron", "\xC5\xBE", "\x9E"},
                                         EncodingCase{"CapitalYDiaeresis", "\xC5\xB8", "\x9F"},
                                         EncodingCase{"ControlCharacterWithoutPlace", "\xC2\x81",
                                                      "?"},
                                         EncodingCase{"LatinExtended", "\xC4\x80", "?"},
                                         EncodingCase{"Cjk", "24 x 36 \xE6\x97\xA5", "24 x 36 ?"},
                                         EncodingCase{"FourByteCharacter",
                                                      "a\xF0\x9F\x93\xB7"
                                                      "b",
                                                      "a?b"},
                                         EncodingCase{"InvalidByte",
                                                      "a\xFF"
                                                      "b",
                                                      "a?b"},
                                         EncodingCase{"LoneContinuationByte",
                                                      "a\x80"
                                                      "b",
                                                      "a?b"},
                                         EncodingCase{"TruncatedAtTheEnd", "a\xC3", "a?"}),
                         test::CaseName{});

// How many "?" a broken sequence gives is the encoder's affair; it must give
// only "?", keep the characters around it and never pass a byte through.
TEST(Windows1252Invalid, BrokenSequencesBecomeQuestionMarks) {
    for (std::string_view broken :
         {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"}) {
        std::string text = "x";
        text += broken;
        text += 'y';
        const std::string encoded = encodeWindows1252(text);
        ASSERT_GE(encoded.size(), 3u);
        EXPECT_EQ(encoded.front(), 'x');
        EXPECT_EQ(encoded.back(), 'y');
        EXPECT_EQ(encoded.substr(1, encoded.size() - 2).find_first_not_of('?'), std::string::npos)
            << testing::PrintToString(encoded);
    }
}

} // namespace
} // namespace zefra
