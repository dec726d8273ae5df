// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace zefra::test {

namespace {

// Watches the whole application for message boxes being shown, records each one and answers it.
// eventFilter() copies the box's properties, takes the next answer and queues a call to deliver(),
// which clicks a button, presses a key or closes the box. Ok and Cancel need a box that has that
// button, while Enter and Escape leave the choice to the box's own key handling. The application
// object must exist before an answerer is made.
void deliver(QMessageBox &box, MessageBoxAnswerer::Answer answer) {
    using Answer = MessageBoxAnswerer::Answer;
    switch (answer) {
    case Answer::Ok:
        box.button(QMessageBox::Ok)->click();
        break;
    case Answer::Cancel:
        box.button(QMessageBox::Cancel)->click();
        break;
    case Answer::Enter:
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case Answer::Escape:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case Answer::CloseBox:
        box.close();
        break;
    }
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::initializer_list<Answer> answers)
    : answers_(answers) {
    qApp->installEventFilter(this);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    qApp->removeEventFilter(this);
}

bool MessageBoxAnswerer::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box == nullptr || event->type() != QEvent::Show) {
        return false;
    }
    QAbstractButton *escape = box->escapeButton();
    shown_.append({
        .title = box->windowTitle(),
        .text = box->text(),
        .icon = box->icon(),
        .buttons = box->standardButtons(),
        .defaultButton = box->standardButton(box->defaultButton()),
        .escapeButton = escape ? box->standardButton(escape) : QMessageBox::NoButton,
    });
    Answer answer = Answer::Ok;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // Queued because the box is still being shown: its own event loop has to be running before an
    // answer can end it.
    QMetaObject::invokeMethod(
        box,
        [target = QPointer<QMessageBox>(box), answer] {
            if (target) {
                deliver(*target, answer);
            }
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace zefra::test
