// SPDX-License-Identifier: GPL-3.0-or-later
// The headings and option captions that the output without the window shows
// are the texts of the window's own controls.

#include "batch/window_texts.h"
#include "ui/controls/layout_table.h"
#include "ui/controls/qt_text.h"

#include <QObject>
#include <QTest>

#include <algorithm>

using zefra::ui::toQString;

// Turns the entries of kWindowTexts, kUnitCaptions and kPrintCaptions into test rows of a control
// name and a text. Each row is then looked up by name in kLayout, the table of the window's
// controls, and the two texts must match exactly. Tables alone are compared, so no window or
// application object is made.
class BatchTextsTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const auto add = [](const zefra::batch::WindowText &text) {
            QTest::newRow(text.control.data()) << toQString(text.control) << toQString(text.text);
        };
        std::for_each(zefra::batch::kWindowTexts.begin(), zefra::batch::kWindowTexts.end(), add);
        std::for_each(zefra::batch::kUnitCaptions.begin(), zefra::batch::kUnitCaptions.end(), add);
        std::for_each(zefra::batch::kPrintCaptions.begin(), zefra::batch::kPrintCaptions.end(),
                      add);
    }

    void sameAsTheWindow() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        const auto row = std::find_if(
            zefra::ui::kLayout.begin(), zefra::ui::kLayout.end(),
            [&](const zefra::ui::ControlRow &r) { return toQString(r.name) == control; });
        // A failed check leaves the function here, so the end iterator is never dereferenced
        // below.
        QVERIFY2(row != zefra::ui::kLayout.end(), "no such control in the window");
        QCOMPARE(toQString(row->text), text);
    }
};

QTEST_APPLESS_MAIN(BatchTextsTest)
#include "batch_texts_test.moc"
