// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/text_output.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "batch/exact_field.h"
#include "core/captions.h"
#include "core/testo_numerico.h"
#include "core/window_texts.h"

namespace zefra::batch {
namespace {

// Headings of the lines that give one value, padded to the longest.
constexpr std::size_t kHeadingWidth = kExposureHeading.size() + 2;
constexpr std::string_view kIndent = "  ";
constexpr std::size_t kGap = 2;

// The pixel's lines, which the window has not.
constexpr std::string_view kPixelHeading = "Passo dei pixel:";
constexpr std::string_view kPixelUnit = "µm";
constexpr std::string_view kPixelScaleHeading = "Sul sensore 1 pixel corrisponde a:";

// Characters, not bytes: every text shown here is one column per character.
std::size_t widthOf(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void appendPadded(std::string &out, std::string_view text, std::size_t width) {
    out += text;
    const std::size_t used = widthOf(text);
    out.append(used < width ? width - used : 0, ' ');
}

void appendLine(std::string &out, std::string_view heading,
                std::initializer_list<std::string_view> value) {
    appendPadded(out, heading, kHeadingWidth);
    for (const std::string_view piece : value) {
        out += piece;
    }
    out += '\n';
}

// The field of view the way the window lays it out: width, height and
// diagonal across, degrees, minutes and seconds down.
void appendFieldGrid(std::string &out, const Form1 &form, const RowOutcome &outcome,
                     bool exactField) {
    using Cells = std::array<std::string_view, 4>;
    const std::array<std::string, 3> &exact = outcome.exactField;
    std::vector<Cells> rows{
        {"", kWidthHeading, kHeightHeading, kDiagonalHeading},
        {kDegreesMark, form.LblXG.Caption, form.LblYG.Caption, form.LblZG.Caption},
        {kMinutesMark, form.LblXP.Caption, form.LblYP.Caption, form.LblZP.Caption},
        {kSecondsMark, form.LblXS.Caption, form.LblYS.Caption, form.LblZS.Caption},
    };
    if (exactField) {
        rows.push_back({kExactFieldMark, exact[0], exact[1], exact[2]});
    }
    std::array<std::size_t, 4> widths{};
    for (const Cells &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], widthOf(row[i]) + kGap);
        }
    }
    for (const Cells &row : rows) {
        std::string line(kIndent);
        for (std::size_t i = 0; i < row.size(); ++i) {
            appendPadded(line, row[i], i + 1 < row.size() ? widths[i] : 0);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
}

} // namespace

void appendTextBlock(std::string &out, const Form1 &form, const Row &row, const RowOutcome &outcome,
                     OutputColumns columns) {
    appendLine(out, kFocaleHeading, {form.TxtF.Text, " ", kFocaleUnit});
    appendLine(out, kNegativeHeading,
               {row.sensore ? std::string_view(row.sensore->shown)
                            : std::string_view(form.CmbFormato.Text)});
    appendLine(out, kObjectHeading, {form.TxtDimOgg.Text, " ", unitCaption(row)});
    appendLine(out, kPrintHeading, {printCaption(row), " ", kPrintNote});
    appendLine(out, kDeclinationHeading, {form.CmbD.Text});
    if (row.pixel) {
        appendLine(out, kPixelHeading, {row.pixel->shown, " ", kPixelUnit});
    }
    if (!outcome.computed) {
        out += kErrorText;
        out += '\n';
        return;
    }
    appendLine(out, kExposureHeading, {form.LblSecondi.Caption});
    appendLine(out, kScaleHeading,
               {form.LblScalaSec.Caption, " ", kScaleJoin, " ", form.LblScalaPrimi.Caption});
    if (row.pixel) {
        appendLine(out, kPixelScaleHeading, {outcome.pixelScale, kSecondi});
    }
    out += kFieldHeading;
    out += '\n';
    appendFieldGrid(out, form, outcome, columns.exactField);
    out += kObjectSizeHeading;
    out += '\n';
    const std::string indent(kIndent);
    appendLine(out, indent + std::string(kOnNegativeHeading), {form.LblDimPellicola.Caption});
    // The print size holds for the 24 x 36 negative, never for a sensor.
    if (!row.sensore) {
        appendLine(out, indent + std::string(kOnPrintHeading), {form.DimStampa.Caption});
    }
}

} // namespace zefra::batch
