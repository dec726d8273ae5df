// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An editable combo box whose list never changes and which tells a pick of a
// list entry apart from typing.
//
// QComboBox reports "activated" not only when the user picks an entry from the
// list or with the arrow keys, but also when editing ends (Enter, focus out,
// the list dropping down) on a typed text that equals an entry. That last one
// is no pick: typing recalculates per character, or not at all, never once
// more when the user leaves the field. picked() leaves it out.

#include <QComboBox>
#include <QString>

class QLineEdit;

namespace zefra::ui {

class EntryComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit EntryComboBox(QWidget *parent);

signals:
    // An entry chosen from the list, by the mouse, the arrow keys or the wheel.
    void picked(int index);
    // The user changed the text of the edit field (typing, cutting, pasting).
    void typed(const QString &text);

private:
    // True while the edit field reports the end of an edit.
    bool finishingEdit_ = false;
};

} // namespace zefra::ui
