// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/result_keys.h"

#include "ui/accessibility/accessible_texts.h"
#include "ui/controls/qt_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace zefra::ui {

ResultKeys::ResultKeys(QWidget &window)
    : QObject(&window) {
    for (const ResultQuantity &result : kResultQuantities) {
        auto *label = window.findChild<QLabel *>(toQString(result.control));
        label->installEventFilter(this);
        results_.push_back(label);
    }
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F6), &window);
    connect(shortcut, &QShortcut::activated, this, &ResultKeys::toggle);
}

void ResultKeys::toggle() {
    QWidget *focus = QApplication::focusWidget();
    if (std::ranges::find(results_, focus) != results_.end()) {
        leave();
        return;
    }
    before_ = focus;
    show(current_);
}

void ResultKeys::show(std::size_t index) {
    current_ = index;
    results_[index]->setFocus(Qt::ShortcutFocusReason);
}

void ResultKeys::leave() {
    if (before_ != nullptr) {
        before_->setFocus(Qt::ShortcutFocusReason);
    }
}

bool ResultKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto found = std::ranges::find(results_, watched);
    if (found == results_.end()) {
        return false;
    }
    const auto at = static_cast<std::size_t>(found - results_.begin());
    const std::size_t last = results_.size() - 1;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        show(at > 0 ? at - 1 : 0);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        show(std::min(at + 1, last));
        return true;
    case Qt::Key_Home:
        show(0);
        return true;
    case Qt::Key_End:
        show(last);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Back where the user was, then on as the key goes from there.
        leave();
        if (before_ != nullptr) {
            QKeyEvent again(QEvent::KeyPress, static_cast<QKeyEvent *>(event)->key(),
                            static_cast<QKeyEvent *>(event)->modifiers());
            QApplication::sendEvent(before_, &again);
        }
        return true;
    default:
        return false;
    }
}

} // namespace zefra::ui
