// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/camera.h"

#include <algorithm>
#include <cstddef>

#include "core/cut.h"
#include "core/testo_numerico.h"

namespace zefra::batch {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A positive number up to largest, read the way the window reads a typed
// one: its first point is the decimal comma, and it holds one separator at
// most.
std::optional<double> measureNamed(std::string_view text, double largest) {
    const std::string normal = NormalizzaPunto(trimmed(text));
    if (std::count_if(normal.begin(), normal.end(), [](char c) { return c == ',' || c == '.'; }) >
            1 ||
        !TestoNumerico(normal)) {
        return std::nullopt;
    }
    const double value = LeggiNumero(normal, Precision::Double);
    if (!(value > 0 && value <= largest)) {
        return std::nullopt;
    }
    return value;
}

// Already as the cells write it: a "-" only before a digit other than 0
// alone, no leading zero, a comma with digits and no trailing zero after it,
// at most 15 digits, so that its value reads back as the same text.
bool writtenAsACell(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    const std::size_t whole = digits;
    if (whole == 0 || (whole > 1 && text[start] == '0')) {
        return false;
    }
    if (i < text.size() && text[i] == ',') {
        ++i;
        const std::size_t fraction = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
        if (i == fraction || text[i - 1] == '0') {
            return false;
        }
    }
    const bool minusZero = start == 1 && whole == 1 && text[start] == '0' && i == 2;
    return i == text.size() && digits <= 15 && !minusZero;
}

} // namespace

std::optional<Sensor> sensorNamed(std::string_view text) {
    std::string sides(trimmed(text));
    for (std::size_t at; (at = sides.find("×")) != std::string::npos;) {
        sides.replace(at, std::string_view("×").size(), "x");
    }
    if (sides.size() >= 2 && (sides.ends_with("mm") || sides.ends_with("MM"))) {
        sides.resize(sides.size() - 2);
    }
    const auto cross = sides.find_first_of("xX");
    if (cross == std::string::npos || sides.find_first_of("xX", cross + 1) != std::string::npos) {
        return std::nullopt;
    }
    const std::string_view all(sides);
    const auto first = measureNamed(all.substr(0, cross), kLargestSide);
    const auto second = measureNamed(all.substr(cross + 1), kLargestSide);
    if (!first || !second) {
        return std::nullopt;
    }
    return Sensor{.width = std::max(*first, *second),
                  .height = std::min(*first, *second),
                  .shown = formatCaption(*first) + " x " + formatCaption(*second) + " mm",
                  .typed = std::string(text)};
}

std::optional<Pitch> pitchNamed(std::string_view text) {
    const std::optional<double> pitch = measureNamed(text, kLargestPitch);
    if (!pitch) {
        return std::nullopt;
    }
    return Pitch{.micrometres = *pitch, .shown = formatCaption(*pitch), .typed = std::string(text)};
}

std::string numberCell(std::string_view text) {
    if (writtenAsACell(text)) {
        return std::string(text);
    }
    return formatCaption(LeggiNumero(NormalizzaPunto(text), Precision::Double));
}

std::string applyCamera(Form1 &form, const std::optional<Sensor> &sensor,
                        const std::optional<Pitch> &pitch) {
    if (!sensor && !pitch) {
        return {};
    }
    // The scale again, as Calcola had it: CalcolaScala writes the captions
    // it wrote then.
    RunValues run;
    run.focalLength = NormalizzaPunto(form.TxtF.Text);
    form.CalcolaScala(run);
    if (sensor) {
        run.width = sensor->width;
        run.height = sensor->height;
        form.CalcolaCampo(run);
    }
    return pitch ? formatCaption(cutHundredths((run.scale * pitch->micrometres) / 1000))
                 : std::string();
}

} // namespace zefra::batch
