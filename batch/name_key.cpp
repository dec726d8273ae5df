// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/name_key.h"

#include <algorithm>
#include <vector>

namespace zefra::batch {
namespace {

// The code points of a UTF-8 text; false when it is no UTF-8.
bool decodeUtf8(std::string_view text, std::vector<char32_t> &points) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        points.push_back(point);
        i += length;
    }
    return true;
}

// Windows-1252 agrees with Latin-1 on every letter a name of ours may hold.
void decodeWindows1252(std::string_view text, std::vector<char32_t> &points) {
    points.clear();
    for (const char c : text) {
        points.push_back(static_cast<unsigned char>(c));
    }
}

// Lower case for the Latin letters, the Greek and the Cyrillic, whose
// capitals lie at a fixed distance from their small letters.
char32_t lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c < 0x178) {
        // Latin Extended-A pairs a capital with the small letter after it;
        // the pairs start on an odd code point from U+0139 to U+0148.
        const bool oddPairs = c >= 0x139 && c <= 0x148;
        return (c % 2 == 0) != oddPairs ? c + 1 : c;
    }
    return c;
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0;
}

void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::string keyOf(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    // The plain ASCII of most files, without decoding.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (const char c : text) {
            if (c != ' ' && c != '\t') {
                key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            }
        }
        return key;
    }
    std::vector<char32_t> points;
    points.reserve(text.size());
    if (!decodeUtf8(text, points)) {
        decodeWindows1252(text, points);
    }
    for (const char32_t c : points) {
        if (!isBlank(c)) {
            appendUtf8(key, lower(c));
        }
    }
    return key;
}

} // namespace zefra::batch
