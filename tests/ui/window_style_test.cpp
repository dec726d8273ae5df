// SPDX-License-Identifier: GPL-3.0-or-later
// Under a style that does not fit the layout (Debian's Adwaita, adwaita-qt6)
// the window and each of its controls keep Fusion and look pixel for pixel
// as they do under Fusion in the same colours, combo box arrows and all; the
// message boxes follow the user's style.

#include "message_box_answerer.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using zefra::test::control;
using zefra::test::MessageBoxAnswerer;
using zefra::test::WindowFixture;

namespace {

// The style of each box as it is shown, and of its buttons.
class BoxStyles : public QObject {
public:
    BoxStyles() { qApp->installEventFilter(this); }

    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                names << box->style()->name();
                const auto buttons = box->findChildren<QPushButton *>();
                for (const QPushButton *button : buttons) {
                    names << button->style()->name();
                }
            }
        }
        return false;
    }
};

} // namespace

class WindowStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!QStyleFactory::keys().contains(QStringLiteral("Adwaita"), Qt::CaseInsensitive)) {
            QSKIP("the Adwaita style (adwaita-qt6) is not installed");
        }
    }

    void windowKeepsFusionAndBoxesFollowTheUsersStyle() {
        // Both windows in the same colours, Fusion's own: the style alone
        // differs.
        const QPalette colours = QApplication::style()->standardPalette();
        QApplication::setStyle(QStringLiteral("adwaita"));
        QCOMPARE(QApplication::style()->name(), QStringLiteral("adwaita"));
        QApplication::setPalette(colours);

        QImage underAdwaita;
        {
            WindowFixture fixture;
            QVERIFY(fixture.show());
            QCOMPARE(fixture.window.style()->name(), QStringLiteral("fusion"));
            const auto controls = fixture.window.findChildren<QWidget *>();
            for (const QWidget *widget : controls) {
                QVERIFY2(widget->style()->name() == QStringLiteral("fusion"),
                         widget->metaObject()->className());
            }
            underAdwaita = fixture.window.grab().toImage();

            BoxStyles boxes;
            MessageBoxAnswerer answerer{MessageBoxAnswerer::Answer::Cancel};
            control<QPushButton>(fixture.window, "CmdEsci")->click();
            QCOMPARE(answerer.shown().size(), 1);
            QVERIFY(!boxes.names.isEmpty());
            for (const QString &name : boxes.names) {
                QCOMPARE(name, QStringLiteral("adwaita"));
            }
        }

        QApplication::setStyle(QStringLiteral("fusion"));
        QApplication::setPalette(colours);
        WindowFixture fixture;
        QVERIFY(fixture.show());
        const QImage underFusion = fixture.window.grab().toImage();
        QCOMPARE(underAdwaita.size(), underFusion.size());
        QVERIFY2(underAdwaita == underFusion,
                 "the window differs from Fusion's in the same colours");
    }
};

QTEST_MAIN(WindowStyleTest)
#include "window_style_test.moc"
