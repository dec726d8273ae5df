// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts of the window's controls.

#include "ui/controls/layout_table.h"

#include <QFont>

class QWidget;

namespace zefra::ui {

// The layout asks for "MS Sans Serif"; where that face is missing, as on a
// free desktop, Liberation Sans takes its place: its widths are close enough
// for the captions to wrap and fit as the layout intends.
QFont controlFont(const FontLook &look);

// Makes the font engines of every font that the window's visible controls
// show, for the paint to find them made: called while the display server
// maps the window, the time the program would otherwise wait for it.
void loadFontEngines(const QWidget &window);

// Lends the application a font for as long as it lives: the window's font
// while its controls are built, since a line edit first lays out its text in
// the application's font before it takes its own, and would load a face the
// window never shows. The application's own font, that of message boxes and
// tool tips, comes back afterwards. Qt then takes it as set by the program:
// a change of the desktop's font while the program runs no longer reaches it.
class ApplicationFontLoan {
public:
    explicit ApplicationFontLoan(const QFont &font);
    ~ApplicationFontLoan();
    ApplicationFontLoan(const ApplicationFontLoan &) = delete;
    ApplicationFontLoan &operator=(const ApplicationFontLoan &) = delete;

private:
    QFont own_;
};

} // namespace zefra::ui
