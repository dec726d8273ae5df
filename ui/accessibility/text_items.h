// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters, words and lines of a one-line text as a screen reader asks
// for them: the item at, before or after an offset from 0 to the text's
// length. Characters and words end where the line edit's own caret stops:
// the arrow keys for characters, Ctrl with the arrow keys for words, so a
// screen reader reads what the keys pass over. Those stop at a decimal comma
// and at a sign ("0,5" is "0", "," and "5"), while Unicode's word rules take
// "0,5" as one word. A word runs from one stop to the next, the blanks after
// it included; the whole text is one sentence, one line, one paragraph. At
// the end of the text the character is empty and the word is the last one.

#include <QAccessible>
#include <QString>

#include <optional>

namespace zefra::ui {

// Half open: [start, end).
struct TextItem {
    int start = 0;
    int end = 0;
    friend bool operator==(const TextItem &, const TextItem &) = default;
};

// Empty when offset lies outside 0 to the length of the text.
std::optional<TextItem> textItemAt(const QString &text, int offset,
                                   QAccessible::TextBoundaryType type);
// Empty at the text's start (before) or end (after), at that offset.
std::optional<TextItem> textItemBefore(const QString &text, int offset,
                                       QAccessible::TextBoundaryType type);
std::optional<TextItem> textItemAfter(const QString &text, int offset,
                                      QAccessible::TextBoundaryType type);

} // namespace zefra::ui
