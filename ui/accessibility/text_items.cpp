// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/text_items.h"

#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace zefra::ui {

namespace {

// Where the items of the text start, in order, the end left out: where the
// caret stops moving forwards from the start and backwards from the end, by
// the same QTextLayout as the line edit's. From any other offset it stops at
// one of these too. Each walk passes over the text once.
std::vector<int> itemStarts(const QString &text, QTextLayout::CursorMode mode) {
    const QTextLayout layout(text);
    const int length = static_cast<int>(text.size());
    std::vector<int> starts;
    // A walk that stands still has nothing more to find.
    for (int at = 0, next = 0; at < length; at = next) {
        starts.push_back(at);
        next = layout.nextCursorPosition(at, mode);
        if (next <= at) {
            break;
        }
    }
    for (int at = length, next = 0; at > 0; at = next) {
        next = layout.previousCursorPosition(at, mode);
        if (next >= at) {
            break;
        }
        starts.push_back(next);
    }
    std::ranges::sort(starts);
    const auto [first, last] = std::ranges::unique(starts);
    starts.erase(first, last);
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
        return around(itemStarts(text, QTextLayout::SkipCharacters), length, offset);
    case QAccessible::WordBoundary:
        return around(itemStarts(text, QTextLayout::SkipWords), length, offset);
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
