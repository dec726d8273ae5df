// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/window_accessibility.h"

#include "ui/accessibility/accessible_interfaces.h"
#include "ui/accessibility/accessible_texts.h"
#include "ui/accessibility/result_keys.h"
#include "ui/accessibility/result_texts.h"
#include "ui/controls/qt_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <vector>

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
    std::vector<QWidget *> inputs;
    for (const AccessibleText &text : kAccessibleTexts) {
        inputs.push_back(window_.findChild<QWidget *>(toQString(text.control)));
    }
    std::vector<QWidget *> results;
    for (const ResultQuantity &result : kResultQuantities) {
        results.push_back(window_.findChild<QLabel *>(toQString(result.control)));
    }
    announcement_ = std::make_unique<ErrorAnnouncement>(window_, std::move(inputs), results,
                                                        [this] { describeInputs(); });
    new ResultKeys(window_, announcement_->notification());
    if (QAccessible::isActive()) {
        describe();
    }
}

void WindowAccessibility::recalculated() {
    if (!built_) {
        return;
    }
    const bool refused = inputsRefused(window_);
    if (refused != refused_) {
        refused_ = refused;
        renameResults();
    }
    announcement_->inputsChecked(refused);
    // The unit chosen for the object's size.
    describeInputs();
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
        // A buddy label names its control and is related to it as its label;
        // none of these labels has an access key, so nothing else changes.
        for (const std::string_view label : text.labels) {
            window_.findChild<QLabel *>(toQString(label))->setBuddy(control);
        }
    }
    describeInputs();
}

// Only where a description changes: each one given is an event for every
// screen reader.
void WindowAccessibility::describeInputs() {
    if (!described_) {
        return;
    }
    for (const AccessibleText &text : kAccessibleTexts) {
        auto *control = window_.findChild<QWidget *>(toQString(text.control));
        const QString now = description(text);
        if (control->accessibleDescription() != now) {
            control->setAccessibleDescription(now);
        }
    }
}

QString WindowAccessibility::description(const AccessibleText &text) const {
    QString described = toQString(text.description);
    const auto chosen = std::ranges::find_if(text.units, [this](const UnitOption &option) {
        return window_.findChild<QAbstractButton *>(toQString(option.button))->isChecked();
    });
    if (chosen != text.units.end()) {
        described += u' ' + toQString(chosen->unit);
    }
    if (announcement_->heard()) {
        const QString error = window_.findChild<QLabel *>(toQString(kErrorLabel))->text();
        described = error + QStringLiteral(". ") + described;
    }
    return described;
}

// A result's name says whether the inputs are refused, while its caption
// stays: Qt tells of a new name only with a new caption.
void WindowAccessibility::renameResults() {
    for (const ResultQuantity &result : kResultQuantities) {
        QAccessibleEvent renamed(window_.findChild<QLabel *>(toQString(result.control)),
                                 QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

} // namespace zefra::ui
