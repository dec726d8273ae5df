// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as drawing commands rather than pixels. It is recorded on the
// GUI thread, where the widgets live, and may be played later on a printer's
// painter in any thread: the page then carries the window's texts as text and
// its lines as lines, sharp at the printer's resolution.

#include <QPicture>
#include <QSize>

class QWidget;

namespace zefra::ui {

struct WindowPicture {
    QPicture picture;
    // The client area in window pixels, the size the page scales to fit.
    QSize size;
};

// The client area as it looks now: frames, controls, current texts and the
// error label if it is shown; no title bar.
WindowPicture recordWindow(QWidget &window);

} // namespace zefra::ui
