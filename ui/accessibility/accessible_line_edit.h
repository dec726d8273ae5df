// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The accessible interface of every line edit of the program, the edit
// fields of the combo boxes included, in place of Qt's own. Qt 6.4's never
// returns when a screen reader asks for the word at the end of the text
// (what Orca asks on Ctrl+Left after End), and it reports the text's
// attributes as runs of no length, from which Orca reads the field one
// character short. This one answers every offset, past the end included, at
// once (text_items.h), gives the whole text as one run of attributes, and
// names the labels beside the field in reading order, so the first one a
// screen reader takes is the one before the field.

class QAccessibleInterface;
class QLineEdit;

namespace zefra::ui {

QAccessibleInterface *createLineEditInterface(QLineEdit *edit);

} // namespace zefra::ui
