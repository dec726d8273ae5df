// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When a screen reader hears that the inputs are refused. The red label shows
// at once; a screen reader hears of the error only once the refused input has
// stood for a moment without another key, or when the user leaves the field
// for another control. So the first "0" of "0,5" or the sign of "-30", refused
// only until the next key, raises no alarm. An error heard is withdrawn once,
// when the inputs are accepted again.
//
// What is heard is a notification: the error label's caption, and on
// withdrawal a phrase of its own. Meanwhile the descriptions of the inputs say
// so (window_accessibility.h), and a result says of itself that it comes from
// the last accepted inputs: when the focus goes to another input or to a
// result, what it says there is the error heard. Orca 43 speaks no change of
// a description that Qt 6.4 reports: Qt sends the object where Orca expects
// the text.

#include "ui/accessibility/notification.h"

#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace zefra::ui {

class ErrorAnnouncement {
public:
    // inputs: where the user types; results: where the result keys go;
    // heardChanged: called as soon as heard() changes, before anything is said.
    ErrorAnnouncement(QWidget &window, std::vector<QWidget *> inputs,
                      std::vector<QWidget *> results, std::function<void()> heardChanged);

    // After every recalculation.
    void inputsChecked(bool refused);
    // Whether a screen reader has heard the error of the inputs refused now.
    bool heard() const { return heard_; }

    Notification &notification() { return notification_; }

private:
    // Described: the descriptions say it, as the focus reaches an input.
    enum class Say { Notification, Described };
    void announce(Say say);
    // The input that widget is or lies in, if any.
    const QWidget *inputOf(const QWidget *widget) const;

    QWidget &window_;
    std::vector<QWidget *> inputs_;
    std::vector<QWidget *> results_;
    std::function<void()> heardChanged_;
    Notification notification_;
    QTimer pause_;
    bool refused_ = false;
    bool heard_ = false;
};

} // namespace zefra::ui
