// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys that let a user who does not see the window hear the results
// without leaving the field being edited for long. F6 gives the keyboard
// focus to a result, and a screen reader reads it with what it measures
// ("Larghezza del campo: 1,036 gradi", result_texts.h); the arrow keys go
// from one result to the next in the order of kResultQuantities, Home and End
// to the first and the last; Escape or F6 again gives the focus back where it
// was, with the caret and the selection as they were, and Tab or Shift+Tab
// goes back and on to the next stop. F6 comes back to the result last heard.
// Ctrl+C copies the result as its text, Ctrl+Shift+C all of them, one a line.
// The results are no tab stops and never take the focus by the mouse: the tab
// order and what the window shows stay the same.

#include <QObject>
#include <QPointer>

#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace zefra::ui {

class Notification;

class ResultKeys : public QObject {
public:
    // Once the window's controls exist; notification says what was copied.
    ResultKeys(QWidget &window, Notification &notification);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();
    void show(std::size_t index);
    void leave();
    void copy(std::size_t index);
    void copyAll();

    // Where the caret and the selection of the field left were: anchor is
    // the end of the selection that the caret is not at.
    struct Caret {
        QPointer<QLineEdit> edit;
        int cursor = 0;
        int anchor = 0;
    };

    Notification &notification_;
    std::vector<QLabel *> results_;
    std::size_t current_ = 0;
    QPointer<QWidget> before_;
    Caret caret_;
};

} // namespace zefra::ui
