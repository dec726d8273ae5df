// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/entry_combo_box.h"

#include <QLineEdit>

namespace zefra::ui {

EntryComboBox::EntryComboBox(QWidget *parent)
    : QComboBox(parent) {
    auto *edit = new QLineEdit(this);
    // Slots run in the order they were connected: these two bracket the combo
    // box's own handlers, which setLineEdit connects in between.
    const auto beginFinishing = [this] { finishingEdit_ = true; };
    const auto endFinishing = [this] { finishingEdit_ = false; };
    connect(edit, &QLineEdit::returnPressed, this, beginFinishing);
    connect(edit, &QLineEdit::editingFinished, this, beginFinishing);
    setLineEdit(edit);
    connect(edit, &QLineEdit::returnPressed, this, endFinishing);
    connect(edit, &QLineEdit::editingFinished, this, endFinishing);

    // The lists are fixed: no typed text is added, nothing is completed.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);

    connect(edit, &QLineEdit::textEdited, this, &EntryComboBox::typed);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!finishingEdit_) {
            emit picked(index);
        }
    });
}

} // namespace zefra::ui
