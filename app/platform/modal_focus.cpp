// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/modal_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace zefra::app {

namespace {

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
    qApp->installEventFilter(this);
}

void ModalFocus::focusWindowChanged(QWindow *window) {
    QWindow *modal = QGuiApplication::modalWindow();
    if (window == nullptr || modal == nullptr || belongsTo(window, modal)) {
        return;
    }
    modal->requestActivate();
}

// Qt drops the keys of a blocked window, but first asks its focus widget
// whether a key press is one of its own before any shortcut: the box gets the
// key there, as if it had the keyboard (Escape, Return, Tab, the space bar,
// Alt and a button's letter).
bool ModalFocus::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride || handingOver_ || !watched->isWidgetType()) {
        return false;
    }
    QWidget *box = QApplication::activeModalWidget();
    const QWindow *blocked = static_cast<QWidget *>(watched)->window()->windowHandle();
    if (box == nullptr || box->windowHandle() == nullptr || blocked == nullptr ||
        belongsTo(blocked, box->windowHandle())) {
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    QWidget *target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    handingOver_ = true;
    // The box's shortcuts answer only in the active window.
    QApplication::setActiveWindow(box);
    // The release is dropped as well: the box gets it at once, so that a
    // button pressed with the space bar is clicked.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent handed(type, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         key->count());
        QCoreApplication::sendEvent(target, &handed);
    }
    handingOver_ = false;
    event->accept();
    return true;
}

} // namespace zefra::app
