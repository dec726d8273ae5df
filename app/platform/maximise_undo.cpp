// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/maximise_undo.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zefra::app {

namespace {

// Lives as long as its window.
class WindowMaximiseUndo : public QObject {
public:
    explicit WindowMaximiseUndo(QWindow &window)
        : QObject(&window)
        , window_(window) {
        connect(&window, &QWindow::windowStateChanged, this, &WindowMaximiseUndo::stateChanged);
        connect(&window, &QWindow::widthChanged, this, &WindowMaximiseUndo::sizeChanged);
        connect(&window, &QWindow::heightChanged, this, &WindowMaximiseUndo::sizeChanged);
    }

private:
    void stateChanged(Qt::WindowState state) {
        if (state != Qt::WindowMaximized) {
            return;
        }
        if (window_.minimumSize() == window_.maximumSize()) {
            fixedSize_ = window_.maximumSize();
        }
        if (!fixedSize_.isValid()) {
            return;
        }
        // Called twice: when the title bar asks and, after the compositor
        // answered, when the window is told it is maximised. Only a window
        // that knows it is maximised can ask back, and it must first have
        // shown one frame at the size it was given; the restore waits for
        // the events of that answer to be handled.
        window_.setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QTimer::singleShot(0, this, [this] { window_.setWindowStates(Qt::WindowNoState); });
    }

    void sizeChanged() {
        if (fixedSize_.isValid() && window_.size() == fixedSize_ &&
            window_.maximumSize() != fixedSize_ && window_.windowStates() == Qt::WindowNoState) {
            window_.setMaximumSize(fixedSize_);
        }
    }

    QWindow &window_;
    QSize fixedSize_; // invalid until a maximise is undone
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
            new WindowMaximiseUndo(*window);
        }
    }
    return false;
}

} // namespace zefra::app
