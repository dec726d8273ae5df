// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/modal_focus.h"

#include <QGuiApplication>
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
}

void ModalFocus::focusWindowChanged(QWindow *window) {
    QWindow *modal = QGuiApplication::modalWindow();
    if (window == nullptr || modal == nullptr || belongsTo(window, modal)) {
        return;
    }
    modal->requestActivate();
}

} // namespace zefra::app
