// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/message_boxes.h"

#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"

#include <QMessageBox>

namespace zefra::ui {

namespace {

// A box centred over its window. Qt's own placement moves the box up and left
// by what it guesses of the window manager's frame, and a window manager
// that finds no position of the program's own centres dialogs as it likes
// (mutter puts them at a third of the height): the box asks for its place
// itself, as the platform allows (Wayland does not).
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override {
        // The box takes its size here.
        QMessageBox::showEvent(event);
        if (parentWidget() != nullptr) {
            QRect place(QPoint(), size());
            place.moveCenter(parentWidget()->window()->geometry().center());
            setGeometry(place);
        }
    }
};

} // namespace

QString withDisplayLineBreaks(const QString &text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            shown += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            shown += text[i];
        }
    }
    return shown;
}

bool confirm(QWidget *parent, const QString &prompt) {
    CentredBox box(QMessageBox::Information, toQString(kBoxTitle), withDisplayLineBreaks(prompt),
                   QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() != QMessageBox::Cancel;
}

void warn(QWidget *parent, const QString &text) {
    CentredBox box(QMessageBox::Warning, toQString(kBoxTitle), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace zefra::ui
