// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary texts to the three number inputs of the window model and
// checks what every recalculation must keep: a rejected input changes no
// caption; an accepted one writes fourteen well-formed captions that depend
// on the inputs alone. Texts outside the number form must be refused.
//
// Input layout: byte 0 picks the unit (value % 3) and the print size
// (value / 3 % 6); byte 1 is the list index of the format box, as a signed
// byte; the rest is split at its first two line feeds into the texts of TxtF,
// TxtDimOgg and CmbD (CmbD takes whatever follows, line feeds included). A text
// that the input does not reach keeps its start value. The report box stays
// unticked: nothing is written to disk.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/captions.h"
#include "core/form1.h"
#include "core/testo_numerico.h"

namespace {

using zefra::Form1;
using zefra::Label;
using zefra::OptionButton;

void require(bool condition, const char *what, std::string_view detail = {}) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s [%.*s]\n", what, static_cast<int>(detail.size()),
                     detail.data());
        std::abort();
    }
}

struct ResultLabel {
    Label Form1::*label;
    std::string_view suffix;
};

constexpr std::array<ResultLabel, 14> kResults{{
    {.label = &Form1::LblSecondi, .suffix = zefra::kSecondi},
    {.label = &Form1::LblScalaSec, .suffix = zefra::kSecondi},
    {.label = &Form1::LblScalaPrimi, .suffix = zefra::kPrimi},
    {.label = &Form1::LblXG, .suffix = zefra::kGradi},
    {.label = &Form1::LblYG, .suffix = zefra::kGradi},
    {.label = &Form1::LblZG, .suffix = zefra::kGradi},
    {.label = &Form1::LblXP, .suffix = zefra::kPrimi},
    {.label = &Form1::LblYP, .suffix = zefra::kPrimi},
    {.label = &Form1::LblZP, .suffix = zefra::kPrimi},
    {.label = &Form1::LblXS, .suffix = zefra::kSecondi},
    {.label = &Form1::LblYS, .suffix = zefra::kSecondi},
    {.label = &Form1::LblZS, .suffix = zefra::kSecondi},
    {.label = &Form1::LblDimPellicola, .suffix = zefra::kMillimetri},
    {.label = &Form1::DimStampa, .suffix = zefra::kMillimetri},
}};

constexpr std::array<OptionButton Form1::*, 3> kUnits{&Form1::OptGradi, &Form1::OptPrimi,
                                                      &Form1::OptSecondi};
constexpr std::array<OptionButton Form1::*, 6> kPrints{&Form1::Opt1, &Form1::Opt2, &Form1::Opt3,
                                                       &Form1::Opt4, &Form1::Opt5, &Form1::Opt6};

using Captions = std::array<std::string, kResults.size()>;

Captions captionsOf(const Form1 &form) {
    Captions captions;
    for (std::size_t i = 0; i < kResults.size(); ++i) {
        captions[i] = (form.*kResults[i].label).Caption;
    }
    return captions;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// (0|[1-9][0-9]*)(,[0-9]*[1-9])? with at most 15 significant digits. No
// result of an accepted input is negative: a minus sign means a value gone
// wrong on the way (a conversion that overflowed, say).
bool isCaptionNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == 0 || (i > 1 && text[0] == '0')) {
        return false;
    }
    if (i < text.size() && text[i] == ',') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == fractionStart || text[i - 1] == '0') {
            return false;
        }
    }
    if (i != text.size()) {
        return false;
    }
    std::size_t significant = 0;
    bool seen = false;
    for (char c : text) {
        if (isDigit(c)) {
            seen = seen || c != '0';
            significant += seen ? 1 : 0;
        }
    }
    return significant <= 15;
}

bool isCaption(std::string_view caption, std::string_view suffix) {
    return caption.size() > suffix.size() && caption.ends_with(suffix) &&
           isCaptionNumber(caption.substr(0, caption.size() - suffix.size()));
}

// The number form written out as a grammar, without the value range: blanks,
// a sign, digits with points after the first digit, a comma with digits, an
// exponent; at least one digit before the exponent.
struct Grammar {
    bool number = false;
    bool hasExponent = false;
    std::size_t digits = 0;
};

Grammar readGrammar(std::string_view text) {
    Grammar g;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return g;
    }
    const std::string_view s = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        ++i;
    }
    while (i < s.size() && (isDigit(s[i]) || (s[i] == '.' && g.digits > 0))) {
        g.digits += isDigit(s[i]) ? 1 : 0;
        ++i;
    }
    if (i < s.size() && s[i] == ',') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++g.digits;
            ++i;
        }
    }
    if (g.digits == 0) {
        return g;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        g.hasExponent = true;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
        if (i == start) {
            return g;
        }
    }
    g.number = i == s.size();
    return g;
}

void checkNumberText(const std::string &text) {
    const Grammar grammar = readGrammar(text);
    const bool number = zefra::TestoNumerico(text);
    require(!number || grammar.number, "a text outside the number form is taken as a number", text);
    // Without an exponent and with few digits the value cannot leave the
    // double range.
    if (grammar.number && !grammar.hasExponent && grammar.digits < 300) {
        require(number, "a text of the number form is refused", text);
    }

    const std::string normalized = zefra::NormalizzaPunto(text);
    require(normalized.size() == text.size(), "NormalizzaPunto changes the length", text);
    const auto point = text.find('.');
    for (std::size_t i = 0; i < text.size(); ++i) {
        require(normalized[i] == (i == point ? ',' : text[i]),
                "NormalizzaPunto changes more than the first point", text);
    }
}

struct Inputs {
    std::size_t unit = 0;
    std::size_t print = 0;
    std::int16_t listIndex = -1;
    std::string focalLength = "2000";
    std::string objectSize = "0,5";
    std::string declination = "0";
};

Inputs split(const std::uint8_t *data, std::size_t size) {
    Inputs in;
    if (size < 2) {
        return in;
    }
    in.unit = data[0] % kUnits.size();
    in.print = data[0] / kUnits.size() % kPrints.size();
    in.listIndex = static_cast<std::int8_t>(data[1]);
    std::string_view rest(reinterpret_cast<const char *>(data + 2), size - 2);
    std::string *texts[] = {&in.focalLength, &in.objectSize, &in.declination};
    for (std::size_t t = 0; t < 3 && !rest.empty(); ++t) {
        const auto end = t < 2 ? rest.find('\n') : std::string_view::npos;
        *texts[t] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return in;
}

void apply(const Inputs &in, Form1 &form) {
    for (std::size_t i = 0; i < kUnits.size(); ++i) {
        (form.*kUnits[i]).Value = i == in.unit;
    }
    for (std::size_t i = 0; i < kPrints.size(); ++i) {
        (form.*kPrints[i]).Value = i == in.print;
    }
    form.CmbFormato.ListIndex = in.listIndex;
    form.TxtF.Text = in.focalLength;
    form.TxtDimOgg.Text = in.objectSize;
    form.CmbD.Text = in.declination;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const Inputs in = split(data, size);
    checkNumberText(in.focalLength);
    checkNumberText(in.objectSize);
    checkNumberText(in.declination);

    Form1 form;
    form.Ricalcola();
    require(!form.LabelErrore.Visible, "the start values are refused");

    apply(in, form);
    const Captions before = captionsOf(form);
    form.Ricalcola();

    require(form.TxtF.Text == in.focalLength && form.TxtDimOgg.Text == in.objectSize &&
                form.CmbD.Text == in.declination,
            "the recalculation changed an input");
    require(!form.report, "a report with the box unticked");

    const Captions after = captionsOf(form);
    if (form.LabelErrore.Visible) {
        require(after == before, "a rejected input changed a caption");
        return 0;
    }
    for (std::size_t i = 0; i < kResults.size(); ++i) {
        const bool beyond = i == 0 && after[i] == zefra::kTempoFuoriLimite;
        require(beyond || isCaption(after[i], kResults[i].suffix), "a malformed caption", after[i]);
    }
    Form1 fresh;
    apply(in, fresh);
    fresh.Ricalcola();
    require(!fresh.LabelErrore.Visible && captionsOf(fresh) == after,
            "the results depend on an earlier recalculation");
    return 0;
}
