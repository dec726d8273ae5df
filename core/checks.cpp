// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form1.h"
#include "core/testo_numerico.h"

namespace zefra {
namespace {

constexpr double kMaxDimOggetto = 9999;
constexpr double kMaxFocale = 999999;
constexpr double kMaxDeclinazione = 89.9999;

// At most one "." or "," in the text. The first point is turned into a comma
// first, so a comma standing before it counts as a second comma.
bool separatorsAccepted(std::string_view text) {
    const std::string copy = NormalizzaPunto(text);
    if (const auto point = text.find('.'); point != std::string_view::npos) {
        if (copy.find_first_of(".,", point + 1) != std::string::npos) {
            return false;
        }
    }
    if (const auto comma = copy.find(','); comma != std::string::npos) {
        if (copy.find(',', comma + 1) != std::string::npos) {
            return false;
        }
    }
    return true;
}

} // namespace

bool Form1::CheckDatiNumerici() {
    // All three are tested every time.
    const bool declinazione = TestoNumerico(CmbD.Text);
    const bool focale = TestoNumerico(TxtF.Text);
    const bool oggetto = TestoNumerico(TxtDimOgg.Text);
    return declinazione && focale && oggetto;
}

bool Form1::CheckDatiPositivi() {
    // Read as typed: a point here is a thousands separator, so the value
    // compared is never smaller than the one computed later.
    const double oggetto = LeggiNumero(TxtDimOgg.Text, Precision::Double);
    const double focale = LeggiNumero(TxtF.Text, Precision::Double);
    bool accepted = true;
    if (oggetto <= 0) {
        accepted = false;
    }
    if (focale <= 0) {
        accepted = false;
    }
    if (oggetto > kMaxDimOggetto) {
        accepted = false;
    }
    if (focale > kMaxFocale) {
        accepted = false;
    }
    return accepted;
}

bool Form1::CheckVirgolePuntiFocalL() {
    if (!separatorsAccepted(TxtF.Text)) {
        LabelErrore.Visible = true;
        return false;
    }
    return true;
}

bool Form1::CheckVirgolePuntiTxtDimOgg() {
    if (!separatorsAccepted(TxtDimOgg.Text)) {
        LabelErrore.Visible = true;
        return false;
    }
    return true;
}

bool Form1::CheckDecl() {
    const std::string declinazione = NormalizzaPunto(CmbD.Text);
    // A text that is a number only through its thousands points (2.5.1) is no
    // number once normalised, and cannot lie within the bounds.
    if (!TestoNumerico(declinazione)) {
        return false;
    }
    const double valore = LeggiNumero(declinazione, Precision::Double);
    if (valore > kMaxDeclinazione) {
        return false;
    }
    return !(valore < -kMaxDeclinazione);
}

bool Form1::CheckVirgolePuntiCmbD() {
    if (!separatorsAccepted(CmbD.Text)) {
        LabelErrore.Visible = true;
        return false;
    }
    return true;
}

} // namespace zefra
