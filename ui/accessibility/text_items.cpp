// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/text_items.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace zefra::ui {

namespace {

// Where the items of the text start, in order. A grapheme starts at every
// boundary; a word only where the finder says an item starts.
std::vector<int> itemStarts(const QString &text, QTextBoundaryFinder::BoundaryType type) {
    std::vector<int> starts;
    QTextBoundaryFinder finder(type, text);
    for (int at = finder.position(); at >= 0 && at < text.size(); at = finder.toNextBoundary()) {
        if (type != QTextBoundaryFinder::Word ||
            (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            starts.push_back(at);
        }
    }
    return starts;
}

// The item holding offset: from the last start at or before it (the text's
// start when there is none) to the next start after it (the text's end).
TextItem around(const std::vector<int> &starts, int length, int offset) {
    TextItem item{.start = 0, .end = length};
    for (const int start : starts) {
        if (start <= offset) {
            item.start = start;
        } else {
            item.end = start;
            break;
        }
    }
    return item;
}

} // namespace

std::optional<TextItem> textItemAt(const QString &text, int offset,
                                   QAccessible::TextBoundaryType type) {
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length) {
        return std::nullopt;
    }
    switch (type) {
    case QAccessible::CharBoundary:
        if (offset == length) {
            return TextItem{.start = length, .end = length};
        }
        return around(itemStarts(text, QTextBoundaryFinder::Grapheme), length, offset);
    case QAccessible::WordBoundary:
        return around(itemStarts(text, QTextBoundaryFinder::Word), length, offset);
    default:
        return TextItem{.start = 0, .end = length};
    }
}

std::optional<TextItem> textItemBefore(const QString &text, int offset,
                                       QAccessible::TextBoundaryType type) {
    const std::optional<TextItem> at = textItemAt(text, offset, type);
    if (!at) {
        return std::nullopt;
    }
    if (at->start == 0) {
        return TextItem{};
    }
    return textItemAt(text, at->start - 1, type);
}

std::optional<TextItem> textItemAfter(const QString &text, int offset,
                                      QAccessible::TextBoundaryType type) {
    const std::optional<TextItem> at = textItemAt(text, offset, type);
    if (!at) {
        return std::nullopt;
    }
    const int length = static_cast<int>(text.size());
    if (at->end >= length) {
        return TextItem{.start = length, .end = length};
    }
    return textItemAt(text, at->end, type);
}

} // namespace zefra::ui
