// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells screen readers what each control of Form1 is: its name, the labels
// beside it and what each result means (the table in accessible_texts.h),
// through Qt's own accessible interfaces and those of accessible_interfaces.h,
// and gives the window the keys that reach the results (result_keys.h).
//
// Costs nothing at start: setting a name makes Qt build the control's
// accessible interface there and then, so the texts are given only once an
// assistive technology has switched accessibility on, or at once when it
// already is.

#include <QAccessible>

class QWidget;

namespace zefra::ui {

class WindowAccessibility : public QAccessible::ActivationObserver {
public:
    // Before the window's first control is created.
    explicit WindowAccessibility(QWidget &window);
    ~WindowAccessibility() override;
    WindowAccessibility(const WindowAccessibility &) = delete;
    WindowAccessibility &operator=(const WindowAccessibility &) = delete;

    // Once every control exists.
    void controlsBuilt();

    void accessibilityActiveChanged(bool active) override;

private:
    void describe();

    QWidget &window_;
    bool built_ = false;
    bool described_ = false;
};

} // namespace zefra::ui
