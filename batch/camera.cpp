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
                  .shown = formatCaption(*first) + " x " + formatCaption(*second) + " mm"};
}

std::optional<double> pitchNamed(std::string_view text) {
    return measureNamed(text, kLargestPitch);
}

std::string numberCell(std::string_view text) {
    return formatCaption(LeggiNumero(NormalizzaPunto(text), Precision::Double));
}

std::string applyCamera(Form1 &form, const std::optional<Sensor> &sensor,
                        std::optional<double> pitch) {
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
    return pitch ? formatCaption(cutHundredths((run.scale * *pitch) / 1000)) : std::string();
}

} // namespace zefra::batch
