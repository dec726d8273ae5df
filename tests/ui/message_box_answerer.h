// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the message boxes that the window opens, with no sleeps: an
// application-wide event filter sees each box as it is shown, notes what it
// shows and queues the next answer, which the box's own event loop delivers.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <deque>
#include <initializer_list>

namespace zefra::test {

class MessageBoxAnswerer : public QObject {
public:
    enum class Answer { Ok, Cancel, Enter, Escape, CloseBox };

    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton escapeButton;
    };

    // One answer for each box, in the order they are shown; boxes beyond the
    // list are answered with OK.
    explicit MessageBoxAnswerer(std::initializer_list<Answer> answers = {});
    ~MessageBoxAnswerer() override;

    const QList<Shown> &shown() const { return shown_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::deque<Answer> answers_;
    QList<Shown> shown_;
};

} // namespace zefra::test
