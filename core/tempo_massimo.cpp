// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/captions.h"
#include "core/cut.h"
#include "core/form1.h"

namespace zefra {
namespace {

// The decimal itself, one unit in the last place above the double nearest to
// pi / 180: the results depend on it.
constexpr double kGradiRadianti = 0.0174532925199433;
constexpr double kNumeratore = 550;

} // namespace

// T = 550 / (F cos d), shown in hundredths of a second. The declination and
// the quotient pass through single precision, which decides some results
// (22000 mm at 0 degrees gives 0,03, not 0,02).
void Form1::CalcolaTempoMassimo(const RunValues &run) {
    const auto declinazione = static_cast<float>(LeggiNumero(run.declination, Precision::Single));
    const auto radianti = static_cast<float>(static_cast<double>(declinazione) * kGradiRadianti);
    const double coseno = std::cos(static_cast<double>(radianti));
    const double focale = LeggiNumero(run.focalLength, Precision::Double);
    const double quoziente = kNumeratore / (focale * coseno);

    // Beyond the float range, or beyond what fits a 32-bit count of
    // hundredths, the exposure cannot be given in seconds.
    if (!(std::fabs(quoziente) <= std::numeric_limits<float>::max())) {
        LblSecondi.Caption = kTempoFuoriLimite;
        return;
    }
    const auto quozienteSingolo = static_cast<float>(quoziente);
    const double centesimi = std::nearbyint(static_cast<double>(quozienteSingolo) * 100);
    if (!(centesimi >= std::numeric_limits<std::int32_t>::min() &&
          centesimi <= std::numeric_limits<std::int32_t>::max())) {
        LblSecondi.Caption = kTempoFuoriLimite;
        return;
    }
    const auto n = static_cast<std::int32_t>(centesimi);
    LblSecondi.Caption = captionOf(n / 100.0, kSecondi);
}

} // namespace zefra
