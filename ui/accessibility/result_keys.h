// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys that let a user who does not see the window hear the results
// without leaving the field being edited for long. F6 gives the keyboard
// focus to a result, and a screen reader reads it with what it measures
// ("Larghezza del campo: 1,036 gradi", accessible_texts.h); the arrow keys go
// from one result to the next in the order of kResultQuantities, Home and End
// to the first and the last; Escape or F6 again gives the focus back where it
// was, and Tab or Shift+Tab goes back and on to the next stop. F6 comes back
// to the result last heard. The results are no tab stops and never take the
// focus by the mouse: the tab order and what the window shows stay the same.

#include <QObject>
#include <QPointer>

#include <vector>

class QLabel;
class QWidget;

namespace zefra::ui {

class ResultKeys : public QObject {
public:
    // Once the window's controls exist.
    explicit ResultKeys(QWidget &window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();
    void show(std::size_t index);
    void leave();

    std::vector<QLabel *> results_;
    std::size_t current_ = 0;
    QPointer<QWidget> before_;
};

} // namespace zefra::ui
