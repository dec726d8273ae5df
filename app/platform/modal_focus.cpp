// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/modal_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <array>
#include <utility>

namespace zefra::app {

namespace {

// The keys that answer a box: the ones its buttons take.
constexpr std::array kBoxKeys{
    QKeyCombination(Qt::Key_Escape),
    QKeyCombination(Qt::Key_Return),
    QKeyCombination(Qt::Key_Enter),
    QKeyCombination(Qt::Key_Tab),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab),
    QKeyCombination(Qt::Key_Space),
};

// The box itself, or a window that opens from it (a list, a menu).
bool belongsTo(const QWindow *window, const QWindow *box) {
    for (; window != nullptr; window = window->transientParent() != nullptr
                                           ? window->transientParent()
                                           : window->parent()) {
        if (window == box) {
            return true;
        }
    }
    return false;
}

} // namespace

ModalFocus::ModalFocus() {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ModalFocus::focusWindowChanged);
}

void ModalFocus::focusWindowChanged(QWindow *window) {
    // Later: the box's answer to a handed key moves the keyboard too.
    for (const QPointer<QShortcut> &key : std::exchange(handedKeys_, {})) {
        if (key != nullptr) {
            key->setEnabled(false);
            key->deleteLater();
        }
    }
    QWidget *box = QApplication::activeModalWidget();
    if (window == nullptr || box == nullptr || box->windowHandle() == nullptr ||
        belongsTo(window, box->windowHandle())) {
        return;
    }
    box->windowHandle()->requestActivate();
    // Until the compositor gives the box the keyboard back, its keys come
    // to the blocked window: an application shortcut is the one thing Qt
    // still matches there.
    for (const QKeyCombination key : kBoxKeys) {
        handedKeys_.push_back(new QShortcut(
            QKeySequence(key), box, [this, box, key] { handOver(*box, key); },
            Qt::ApplicationShortcut));
    }
}

// The key pressed and released on the box, as if it had the keyboard. Qt
// tries a key press sent to a widget as a shortcut first: the handed keys
// stand aside meanwhile.
void ModalFocus::handOver(QWidget &box, QKeyCombination key) {
    setHandedKeysEnabled(false);
    // The press may close the box and take the button with it.
    QPointer<QWidget> target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (target != nullptr) {
            QKeyEvent event(type, key.key(), key.keyboardModifiers());
            QCoreApplication::sendEvent(target, &event);
        }
    }
    setHandedKeysEnabled(true);
}

void ModalFocus::setHandedKeysEnabled(bool enabled) {
    for (const QPointer<QShortcut> &key : handedKeys_) {
        if (key != nullptr) {
            key->setEnabled(enabled);
        }
    }
}

} // namespace zefra::app
