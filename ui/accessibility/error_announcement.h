// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When a screen reader hears that the inputs are refused. The red label shows
// at once; a screen reader hears of the error only once the refused input has
// stood for a moment without another key, or when the user leaves the field
// for another control. So the first "0" of "0,5" or the sign of "-30", refused
// only until the next key, raises no alarm. An error heard is withdrawn once,
// when the inputs are accepted again.
//
// What is heard: the descriptions of the inputs change (window_accessibility
// .h) as the error is heard and withdrawn. Orca speaks a change of the focused
// control's description, so in an input that is the error heard; elsewhere a
// notification says the error label's caption. A result says of itself that
// it comes from the last accepted inputs: there nothing more is said. The
// withdrawal is a notification, after the descriptions have changed back.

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
    void announce();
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
