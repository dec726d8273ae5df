// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells screen readers what each control of Form1 is: its name, the labels
// beside it, what it holds and what each result means (the table in
// accessible_texts.h), through Qt's own accessible interfaces and those of
// accessible_interfaces.h; gives the window the keys that reach the results
// (result_keys.h); and tells of refused inputs (error_announcement.h): while
// the error has been heard, the description of every input starts with it.
//
// Costs nothing at start: setting a name makes Qt build the control's
// accessible interface there and then, so the texts are given only once an
// assistive technology has switched accessibility on, or at once when it
// already is.

#include "ui/accessibility/error_announcement.h"

#include <QAccessible>
#include <QString>

#include <memory>

class QWidget;

namespace zefra::ui {

struct AccessibleText;

class WindowAccessibility : public QAccessible::ActivationObserver {
public:
    // Before the window's first control is created.
    explicit WindowAccessibility(QWidget &window);
    ~WindowAccessibility() override;
    WindowAccessibility(const WindowAccessibility &) = delete;
    WindowAccessibility &operator=(const WindowAccessibility &) = delete;

    // Once every control exists.
    void controlsBuilt();
    // After every recalculation, once the widgets show its outcome.
    void recalculated();

    void accessibilityActiveChanged(bool active) override;

private:
    void describe();
    void describeInputs();
    QString description(const AccessibleText &text) const;
    void renameResults();

    QWidget &window_;
    std::unique_ptr<ErrorAnnouncement> announcement_;
    bool built_ = false;
    bool described_ = false;
    bool refused_ = false;
};

} // namespace zefra::ui
