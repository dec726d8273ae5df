// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/messages.h"

#include "core/app_info.h"

namespace zefra::batch {

void tell(std::FILE *err, std::string_view message) {
    std::string line(kExecutableName);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), err);
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    if (text.size() <= kQuotedLength) {
        out += text;
    } else {
        // Cut where a character starts, not inside one.
        std::size_t cut = kQuotedLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out += text.substr(0, cut);
        out += "…";
    }
    out += '"';
    return out;
}

std::string rowName(std::size_t line) {
    return "riga " + std::to_string(line);
}

std::string unknownChoice(Column column, std::string_view value) {
    std::string what;
    switch (column) {
    case Column::Negativo:
        what = "negativo sconosciuto: ";
        break;
    case Column::Unita:
        what = "unità sconosciuta: ";
        break;
    case Column::Stampa:
        what = "formato di stampa sconosciuto: ";
        break;
    case Column::Sensore:
        what = "sensore non valido: ";
        break;
    case Column::Pixel:
        what = "passo dei pixel non valido: ";
        break;
    case Column::Focale:
    case Column::Declinazione:
    case Column::Oggetto:
        break;
    }
    return what + quoted(value) + " (" + choicesOf(column) + ")";
}

std::string_view inputName(TypedInput input) {
    switch (input) {
    case TypedInput::TxtF:
        return nameOf(Column::Focale);
    case TypedInput::TxtDimOgg:
        return nameOf(Column::Oggetto);
    case TypedInput::CmbD:
        return nameOf(Column::Declinazione);
    }
    return {};
}

} // namespace zefra::batch
