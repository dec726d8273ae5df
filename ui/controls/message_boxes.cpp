// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/message_boxes.h"

#include "ui/controls/qt_text.h"
#include "ui/controls/ui_texts.h"

#include <QMessageBox>

namespace zefra::ui {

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
    QMessageBox box(QMessageBox::Information, toQString(kBoxTitle), withDisplayLineBreaks(prompt),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() != QMessageBox::Cancel;
}

void warn(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Warning, toQString(kBoxTitle), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace zefra::ui
