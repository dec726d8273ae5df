// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/maximise_undo.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace zefra::app {

namespace {

// Lives as long as its window; watches it for the compositor's answers.
class WindowMaximiseUndo : public QObject {
public:
    WindowMaximiseUndo(QWidget &widget, QWindow &window)
        : QObject(&window)
        , widget_(widget)
        , window_(window) {
        window.installEventFilter(this);
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Spontaneous: a state the compositor gave and Qt has already
        // acknowledged, whoever asked for it.
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            event->spontaneous() && window_.minimumSize() == window_.maximumSize()) {
            stateGiven(window_.windowStates());
        } else if (watched == &widget_ && event->type() == QEvent::Paint &&
                   std::exchange(askBackAfterPaint_, false)) {
            // Shown once the painting is over: Qt hands the frame to the
            // compositor right after it.
            QTimer::singleShot(0, this, [this] { window_.setWindowStates(Qt::WindowNoState); });
        }
        return false;
    }

private:
    void stateGiven(Qt::WindowStates states) {
        if (states & Qt::WindowFullScreen) {
            // Full screen is the one enlarged state in which a window may
            // draw at its own size, and some compositors (Weston) answer a
            // restore only once a frame in the state has been drawn: one is,
            // and the restore is asked for after it.
            widget_.setUpdatesEnabled(true);
            widget_.update();
            askBackAfterPaint_ = true;
            undoing_ = true;
        } else if (states & Qt::WindowMaximized) {
            // A frame at the window's own size now breaks the protocol, and
            // one at the size given fills the screen: none is drawn, and the
            // window passes through full screen on its way back.
            widget_.setUpdatesEnabled(false);
            window_.setWindowStates(Qt::WindowFullScreen);
        } else {
            // Also where a compositor answers the request for full screen
            // by restoring the window at once.
            widget_.setUpdatesEnabled(true);
            if (std::exchange(undoing_, false)) {
                QTimer::singleShot(0, this, &WindowMaximiseUndo::drawAnew);
            }
        }
    }

    // Back from full screen, Qt 6.4 draws the window into a new buffer, with
    // its title bar again, and since the window's size has not changed it
    // draws only what is marked for drawing: an update of the window alone
    // leaves the labels, which fill themselves, black. The title bar, made
    // anew, centres its first title by the application's font instead of
    // its own; setting the icon again marks it for drawing once more.
    void drawAnew() {
        window_.setIcon(window_.icon());
        widget_.update();
        for (QWidget *child : widget_.findChildren<QWidget *>()) {
            child->update();
        }
    }

    QWidget &widget_;
    QWindow &window_;
    bool askBackAfterPaint_ = false; // full screen, no frame drawn in it yet
    bool undoing_ = false;           // from full screen until the window is restored
};

} // namespace

MaximiseUndo::MaximiseUndo() {
    qApp->installEventFilter(this);
}

bool MaximiseUndo::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        QWindow *window = widget->windowHandle();
        if (widget->isWindow() && window != nullptr &&
            window->findChild<WindowMaximiseUndo *>(QString(), Qt::FindDirectChildrenOnly) ==
                nullptr) {
            new WindowMaximiseUndo(*widget, *window);
        }
    }
    return false;
}

} // namespace zefra::app
