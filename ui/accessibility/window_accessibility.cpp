// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/window_accessibility.h"

#include "ui/accessibility/accessible_interfaces.h"
#include "ui/accessibility/accessible_texts.h"
#include "ui/accessibility/result_keys.h"
#include "ui/controls/qt_text.h"

#include <QLabel>
#include <QWidget>

namespace zefra::ui {

WindowAccessibility::WindowAccessibility(QWidget &window)
    : window_(window) {
    installAccessibleInterfaces();
    QAccessible::installActivationObserver(this);
}

WindowAccessibility::~WindowAccessibility() {
    QAccessible::removeActivationObserver(this);
}

void WindowAccessibility::controlsBuilt() {
    built_ = true;
    new ResultKeys(window_);
    if (QAccessible::isActive()) {
        describe();
    }
}

void WindowAccessibility::accessibilityActiveChanged(bool active) {
    if (active && built_) {
        describe();
    }
}

void WindowAccessibility::describe() {
    if (described_) {
        return;
    }
    described_ = true;
    for (const AccessibleText &text : kAccessibleTexts) {
        auto *control = window_.findChild<QWidget *>(toQString(text.control));
        if (!text.name.empty()) {
            control->setAccessibleName(toQString(text.name));
        }
        if (!text.description.empty()) {
            control->setAccessibleDescription(toQString(text.description));
        }
        // A buddy label names its control and is related to it as its label;
        // none of these labels has an access key, so nothing else changes.
        for (const std::string_view label : text.labels) {
            window_.findChild<QLabel *>(toQString(label))->setBuddy(control);
        }
    }
}

} // namespace zefra::ui
