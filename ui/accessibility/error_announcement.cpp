// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/error_announcement.h"

#include "ui/accessibility/accessible_texts.h"
#include "ui/controls/qt_text.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <chrono>

namespace zefra::ui {

namespace {

// How long a refused input stands without another key before it is heard:
// longer than the pause between two keys of a steady typist.
constexpr std::chrono::milliseconds kPause{1000};

} // namespace

ErrorAnnouncement::ErrorAnnouncement(QWidget &window, std::vector<QWidget *> inputs,
                                     std::vector<QWidget *> results,
                                     std::function<void()> heardChanged)
    : window_(window)
    , inputs_(std::move(inputs))
    , results_(std::move(results))
    , heardChanged_(std::move(heardChanged))
    , notification_(window) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPause);
    QObject::connect(&pause_, &QTimer::timeout, &notification_,
                     [this] { announce(Say::Notification); });
    // Leaving an input for another one: before Qt tells of the new focus, so
    // that the new input is heard with its description, which has the error.
    // For any other control, once the focus is there and the screen reader
    // has moved on with it, as a notification.
    QObject::connect(
        qApp, &QApplication::focusChanged, &notification_, [this](QWidget *old, QWidget *now) {
            const QWidget *left = inputOf(old);
            if (!refused_ || heard_ || left == nullptr || left == inputOf(now)) {
                return;
            }
            if (inputOf(now) != nullptr) {
                announce(Say::Described);
            } else {
                QTimer::singleShot(0, &notification_, [this] { announce(Say::Notification); });
            }
        });
}

void ErrorAnnouncement::inputsChecked(bool refused) {
    refused_ = refused;
    if (refused) {
        if (!heard_) {
            pause_.start();
        }
        return;
    }
    pause_.stop();
    if (heard_) {
        heard_ = false;
        heardChanged_();
        notification_.say(toQString(kInputsAcceptedAgain));
    }
}

void ErrorAnnouncement::announce(Say say) {
    if (!refused_ || heard_) {
        return;
    }
    pause_.stop();
    heard_ = true;
    heardChanged_();
    const QWidget *focus = QApplication::focusWidget();
    if (say == Say::Notification && std::ranges::find(results_, focus) == results_.end()) {
        notification_.say(window_.findChild<QLabel *>(toQString(kErrorLabel))->text());
    }
}

const QWidget *ErrorAnnouncement::inputOf(const QWidget *widget) const {
    const auto found = std::ranges::find_if(inputs_, [widget](const QWidget *input) {
        return widget != nullptr && (input == widget || input->isAncestorOf(widget));
    });
    return found != inputs_.end() ? *found : nullptr;
}

} // namespace zefra::ui
