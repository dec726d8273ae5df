// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a result says to a screen reader and to the clipboard. Its text is
// what it measures and what it shows ("Larghezza del campo: 1,036 gradi");
// its name adds, while the inputs are refused, that it comes from the last
// accepted inputs, and where it stands among the results ("4 di 14"): Qt 6.4
// can tell a screen reader neither a position in a set nor a member-of
// relation, and Orca reads no description of a label.

#include <QString>

class QLabel;
class QWidget;

namespace zefra::ui {

// Empty when the label shows no result.
QString resultText(const QLabel &label);
QString resultName(const QLabel &label);

// Whether the window shows the error label: its results are those of the last
// accepted inputs.
bool inputsRefused(const QWidget &window);

} // namespace zefra::ui
