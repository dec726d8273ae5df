// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's message boxes. Their prompts keep the program's line breaks,
// CR LF or a lone CR; Qt breaks lines at LF only, so the prompt is converted
// for display and nowhere else.

#include <QString>

class QWidget;

namespace zefra::ui {

// Every CR LF and every lone CR becomes one LF.
QString withDisplayLineBreaks(const QString &text);

// Information icon, OK (the default) and Cancel; Esc or closing the box is
// Cancel. False for Cancel, true for any other answer.
bool confirm(QWidget *parent, const QString &prompt);

// Warning icon and OK.
void warn(QWidget *parent, const QString &text);

} // namespace zefra::ui
