#pragma once

// Printing the window: an image of its client area as it looks at that moment
// (no title bar), on one page, scaled to fit the page with its aspect kept and
// centred. The widgets are drawn straight onto the printer's painter at the
// printer's resolution, so the text prints sharp rather than as an enlarged
// screen bitmap.

class QPrinter;
class QWidget;

namespace zefra::ui {

// False when the printer cannot be started or reports an error.
bool printWidget(QWidget &widget, QPrinter &printer);

// Prints on the default printer. When there is none, or the print fails, a
// message box tells the user; the program goes on either way.
void printOnDefaultPrinter(QWidget &widget);

} // namespace zefra::ui
