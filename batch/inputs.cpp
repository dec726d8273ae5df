// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/inputs.h"

#include <optional>
#include <vector>

#include "core/tables.h"
#include "core/window_texts.h"

namespace zefra::batch {
namespace {

constexpr std::array<OptionButton Form1::*, kObjectUnits.size()> kUnitOptions{
    &Form1::OptGradi, &Form1::OptPrimi, &Form1::OptSecondi};
constexpr std::array<OptionButton Form1::*, kPrintSizes.size()> kPrintOptions{
    &Form1::Opt1, &Form1::Opt2, &Form1::Opt3, &Form1::Opt4, &Form1::Opt5, &Form1::Opt6};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// What names an entry: its text without blanks, ASCII letters in lower case.
std::string keyOf(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (const char c : text) {
        if (!isBlank(c)) {
            key.push_back(lower(c));
        }
    }
    return key;
}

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
        if (!isBlank(c) || (!plain.empty() && plain.back() != ' ')) {
            plain.push_back(isBlank(c) ? ' ' : c);
        }
    }
    if (!plain.empty() && plain.back() == ' ') {
        plain.pop_back();
    }
    return plain;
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

std::string choicesOf(Column column) {
    switch (column) {
    case Column::Negativo:
        return listOf(kNegativeFormats, [](const NegativeFormat &f) { return f.entry; });
    case Column::Unita:
        return "gradi, primi, secondi";
    case Column::Stampa:
        return listOf(kPrintCaptions, [](std::string_view caption) { return caption; });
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
            .stampa = chosenOf(start, kPrintOptions)};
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

} // namespace zefra::batch
