// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/inputs.h"

#include <optional>
#include <vector>

#include "batch/exact_field.h"
#include "batch/name_key.h"
#include "batch/result_columns.h"
#include "core/tables.h"
#include "core/window_texts.h"

namespace zefra::batch {
namespace {

constexpr std::array<OptionButton Form1::*, kObjectUnits.size()> kUnitOptions{
    &Form1::OptGradi, &Form1::OptPrimi, &Form1::OptSecondi};
constexpr std::array<OptionButton Form1::*, kPrintSizes.size()> kPrintOptions{
    &Form1::Opt1, &Form1::Opt2, &Form1::Opt3, &Form1::Opt4, &Form1::Opt5, &Form1::Opt6};

template <typename Table, typename Entry>
std::vector<std::string> keysOf(const Table &table, Entry entryOf) {
    std::vector<std::string> keys;
    for (const auto &row : table) {
        keys.push_back(keyOf(entryOf(row)));
    }
    return keys;
}

std::optional<std::size_t> findKey(const std::vector<std::string> &keys, std::string_view text) {
    const std::string key = keyOf(text);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return i;
        }
    }
    return std::nullopt;
}

// The keys of each list, made once.
const std::vector<std::string> &negativeKeys() {
    static const std::vector<std::string> keys =
        keysOf(kNegativeFormats, [](const NegativeFormat &f) { return f.entry; });
    return keys;
}

const std::vector<std::string> &unitKeys() {
    static const std::vector<std::string> keys =
        keysOf(kObjectUnits, [](const ObjectUnit &u) { return u.word; });
    return keys;
}

const std::vector<std::string> &printKeys() {
    static const std::vector<std::string> keys =
        keysOf(kPrintSizes, [](const PrintSize &p) { return p.word; });
    return keys;
}

template <typename Options> void choose(Form1 &form, const Options &options, std::size_t chosen) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        (form.*options[i]).Value = i == chosen;
    }
}

template <typename Options> std::size_t chosenOf(const Form1 &form, const Options &options) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        if ((form.*options[i]).Value) {
            return i;
        }
    }
    return 0;
}

const Form1 &windowAtStart() {
    static const Form1 form;
    return form;
}

// The entry with its blanks cut to one between words.
std::string plainEntry(std::string_view entry) {
    std::string plain;
    for (const char c : entry) {
        if (c != ' ' || (!plain.empty() && plain.back() != ' ')) {
            plain.push_back(c);
        }
    }
    if (!plain.empty() && plain.back() == ' ') {
        plain.pop_back();
    }
    return plain;
}

const std::array<std::string, kNegativeFormats.size()> &plainNegatives() {
    static const std::array<std::string, kNegativeFormats.size()> entries = [] {
        std::array<std::string, kNegativeFormats.size()> plain;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            plain[i] = plainEntry(kNegativeFormats[i].entry);
        }
        return plain;
    }();
    return entries;
}

template <typename Table, typename Entry> std::string listOf(const Table &table, Entry entryOf) {
    std::string list;
    for (const auto &row : table) {
        if (!list.empty()) {
            list += ", ";
        }
        list += plainEntry(entryOf(row));
    }
    return list;
}

constexpr std::string_view kUnitWithoutAccent = "Unita";

} // namespace

std::optional<Column> columnNamed(std::string_view name) {
    static const std::vector<std::string> keys =
        keysOf(kColumnNames, [](std::string_view n) { return n; });
    if (const auto index = findKey(keys, name)) {
        return static_cast<Column>(*index);
    }
    if (keyOf(name) == keyOf(kUnitWithoutAccent)) {
        return Column::Unita;
    }
    return std::nullopt;
}

bool isResultColumn(std::string_view name) {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names{keyOf(kOutcomeHeader), keyOf(kPixelScaleHeader)};
        for (const ResultColumn &column : kResultColumns) {
            names.push_back(keyOf(column.header));
        }
        for (const std::string_view header : kExactFieldHeaders) {
            names.push_back(keyOf(header));
        }
        return names;
    }();
    return findKey(keys, name).has_value();
}

std::string choicesOf(Column column) {
    switch (column) {
    case Column::Negativo:
        return listOf(kNegativeFormats, [](const NegativeFormat &f) { return f.entry; });
    case Column::Unita:
        return "gradi, primi, secondi";
    case Column::Stampa:
        return listOf(kPrintCaptions, [](std::string_view caption) { return caption; });
    case Column::Sensore:
        return "due lati in mm, ciascuno sopra 0 e fino a 1000, come 23,5 x 15,6";
    case Column::Pixel:
        return "il passo in micrometri, sopra 0 e fino a 1000, come 3,76";
    case Column::Focale:
    case Column::Declinazione:
    case Column::Oggetto:
        break;
    }
    return {};
}

Row startRow() {
    const Form1 &start = windowAtStart();
    return {.focale = start.TxtF.Text,
            .declinazione = start.CmbD.Text,
            .oggetto = start.TxtDimOgg.Text,
            .negativo = start.CmbFormato.ListIndex,
            .unita = chosenOf(start, kUnitOptions),
            .stampa = chosenOf(start, kPrintOptions),
            .sensore = std::nullopt,
            .pixel = std::nullopt};
}

bool setInput(Row &row, Column column, std::string_view text) {
    std::optional<std::size_t> index;
    switch (column) {
    case Column::Focale:
        row.focale.assign(text);
        return true;
    case Column::Declinazione:
        row.declinazione.assign(text);
        return true;
    case Column::Oggetto:
        row.oggetto.assign(text);
        return true;
    case Column::Negativo:
        index = findKey(negativeKeys(), text);
        if (index) {
            row.negativo = static_cast<std::int16_t>(*index);
            row.sensore.reset();
            break;
        }
        // Sides only with their unit, as the output writes a sensor's: "6 x
        // 6" is a mistyped entry, not a sensor of 6 mm.
        if (!keyOf(text).ends_with("mm")) {
            break;
        }
        [[fallthrough]];
    case Column::Sensore:
        if (row.sensore && row.sensore->typed == text) {
            row.negativo = -1;
            return true;
        }
        if (auto sensor = sensorNamed(text)) {
            row.negativo = -1;
            row.sensore = std::move(sensor);
            return true;
        }
        break;
    case Column::Pixel:
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            row.pixel.reset();
            return true;
        }
        if (row.pixel && row.pixel->typed == text) {
            return true;
        }
        if (auto pitch = pitchNamed(text)) {
            row.pixel = std::move(pitch);
            return true;
        }
        break;
    case Column::Unita:
        index = findKey(unitKeys(), text);
        if (index) {
            row.unita = *index;
        }
        break;
    case Column::Stampa:
        index = findKey(printKeys(), text);
        if (index) {
            row.stampa = *index;
        }
        break;
    }
    return index.has_value();
}

void applyRow(Form1 &form, const Row &row) {
    form.TxtF.Text = row.focale;
    form.TxtDimOgg.Text = row.oggetto;
    form.CmbD.Text = row.declinazione;
    form.CmbFormato.ListIndex = row.negativo;
    if (row.negativo >= 0) {
        form.CmbFormato.Text = kNegativeFormats[static_cast<std::size_t>(row.negativo)].entry;
    } else {
        form.CmbFormato.Text = windowAtStart().CmbFormato.Text;
    }
    choose(form, kUnitOptions, row.unita);
    choose(form, kPrintOptions, row.stampa);
    form.ChkOutput.Value = 0;
}

std::string_view unitCaption(const Row &row) {
    return kUnitCaptions[row.unita];
}

std::string_view printCaption(const Row &row) {
    return kPrintCaptions[row.stampa];
}

std::string_view negativeCell(const Row &row) {
    if (row.sensore) {
        return row.sensore->shown;
    }
    if (row.negativo >= 0) {
        return plainNegatives()[static_cast<std::size_t>(row.negativo)];
    }
    return windowAtStart().CmbFormato.Text;
}

} // namespace zefra::batch
