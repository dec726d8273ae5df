// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens: its captions, inputs, controls in their places,
// fonts, colours and tool tips.

#include "dark_palette.h"
#include "look_fonts.h"
#include "window_fixture.h"

#include "core/credits.h"
#include "report_file/report_file.h"
#include "ui/controls/layout_table.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <cmath>
#include <optional>

using zefra::test::control;
using zefra::test::darkPalette;
using zefra::ui::MainWindow;
using zefra::ui::toQString;

namespace {

// Twips to pixels at 96 dpi, rounded to the nearest pixel.
int pixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

bool hasColourNear(const QImage &image, const QColor &colour, int tolerance) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

// Sets the application palette for the life of one test.
class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette &palette)
        : previous_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(previous_); }

private:
    QPalette previous_;
};

// Counts the changes of the application's font while it lives.
class ApplicationFontChanges : public QObject {
public:
    ApplicationFontChanges() { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange) {
            ++count;
        }
        return false;
    }

    int count = 0;
};

} // namespace

class WindowStartTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        workingDirectory_.emplace();
        QVERIFY(workingDirectory_->isValid());
    }
    void cleanup() { workingDirectory_.reset(); }

    void resultsAreFilledInAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("exposure") << "LblSecondi"
                                  << "0,28 secondi";
        QTest::newRow("scale in seconds") << "LblScalaSec"
                                          << "103,67 secondi";
        QTest::newRow("scale in minutes") << "LblScalaPrimi"
                                          << "1,72 primi";
        QTest::newRow("width degrees") << "LblXG"
                                       << "1,036 gradi";
        QTest::newRow("height degrees") << "LblYG"
                                        << "0,691 gradi";
        QTest::newRow("diagonal degrees") << "LblZG"
                                          << "1,246 gradi";
        QTest::newRow("width minutes") << "LblXP"
                                       << "62,207 primi";
        QTest::newRow("height minutes") << "LblYP"
                                        << "41,471 primi";
        QTest::newRow("diagonal minutes") << "LblZP"
                                          << "74,763 primi";
        QTest::newRow("width seconds") << "LblXS"
                                       << "3732,435 secondi";
        QTest::newRow("height seconds") << "LblYS"
                                        << "2488,29 secondi";
        QTest::newRow("diagonal seconds") << "LblZS"
                                          << "4485,828 secondi";
        QTest::newRow("on the negative") << "LblDimPellicola"
                                         << "17,361 mm.";
        QTest::newRow("on the print") << "DimStampa"
                                      << "72,33 mm.";
    }
    void resultsAreFilledInAtStart() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const MainWindow window;
        const auto *label = window.findChild<QLabel *>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), caption);
    }

    void inputsHaveTheirStartValues() {
        const MainWindow window;
        QCOMPARE(control<QLineEdit>(window, "TxtF")->text(), QStringLiteral("2000"));
        QCOMPARE(control<QLineEdit>(window, "TxtDimOgg")->text(), QStringLiteral("0,5"));
        QCOMPARE(control<QComboBox>(window, "CmbD")->currentText(), QStringLiteral("0"));
        QVERIFY(!control<QCheckBox>(window, "ChkOutput")->isChecked());
        QSet<QString> selected;
        for (const auto *button : window.findChildren<QRadioButton *>()) {
            if (button->isChecked()) {
                selected.insert(button->objectName());
            }
        }
        QCOMPARE(selected, (QSet<QString>{"OptGradi", "Opt1"}));
    }

    void errorLabelIsHiddenAndNoReportIsWrittenAtStart() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *error = control<QLabel>(window, "LabelErrore");
        QVERIFY(error->isHidden());
        QCOMPARE(error->text(), QStringLiteral("Errore nell'input dei dati"));
        QVERIFY(!window.model().LabelErrore.Visible);
        QVERIFY(!QFileInfo::exists(toQString(zefra::kReportFileName)));
        QVERIFY(!window.model().report);
    }

    void formatBoxStartsWithNoEntrySelected() {
        const MainWindow window;
        const auto *combo = control<QComboBox>(window, "CmbFormato");
        QCOMPARE(combo->currentText(), QStringLiteral("24 x 36"));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(window.model().CmbFormato.ListIndex, -1);
        QCOMPARE(window.model().CmbFormato.Text, std::string("24 x 36"));
        const QStringList entries{"  24 x  36", "  45 x  60", "  60 x  60", "  60 x  70",
                                  "  60 x  80", "  90 x 120", "102 x 127"};
        QCOMPARE(combo->count(), entries.size());
        for (int i = 0; i < combo->count(); ++i) {
            QCOMPARE(combo->itemText(i), entries[i]);
        }
        const auto *declination = control<QComboBox>(window, "CmbD");
        QCOMPARE(declination->currentIndex(), -1);
        const QStringList degrees{"0", "15", "30", "45", "60", "75"};
        QCOMPARE(declination->count(), degrees.size());
        for (int i = 0; i < declination->count(); ++i) {
            QCOMPARE(declination->itemText(i), degrees[i]);
        }
    }

    void everyControlLiesWhereTheLayoutPutsIt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QRect>("rect");
        for (const zefra::ui::ControlRow &row : zefra::ui::kLayout) {
            const int height = row.kind == zefra::ui::Kind::Line ? 1 : pixels(row.height);
            QTest::newRow(row.name.data())
                << toQString(row.name) << toQString(row.container)
                << QRect(pixels(row.left), pixels(row.top), pixels(row.width), height);
        }
    }
    void everyControlLiesWhereTheLayoutPutsIt() {
        QFETCH(QString, name);
        QFETCH(QString, container);
        QFETCH(QRect, rect);
        const MainWindow window;
        const auto *widget = window.findChild<QWidget *>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget()->objectName(), container);
        QCOMPARE(widget->geometry(), rect);
    }

    // Places worked out by hand across nested frames, in window pixels.
    void controlsSitAtTheirPlacesInTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("TxtF in Frame5 in Frame1") << "TxtF" << QRect(112, 32, 65, 19);
        QTest::newRow("Opt6 in Frame4 in Frame3") << "Opt6" << QRect(536, 264, 65, 21);
        QTest::newRow("LabelErrore in Frame1") << "LabelErrore" << QRect(48, 103, 241, 25);
        QTest::newRow("LblZS in Frame2") << "LblZS" << QRect(224, 392, 89, 25);
        QTest::newRow("Label19 in Frame6") << "Label19" << QRect(416, 424, 177, 17);
        QTest::newRow("CmdEsci on the window") << "CmdEsci" << QRect(424, 376, 65, 25);
        QTest::newRow("Line1 across Frame3") << "Line1" << QRect(328, 72, 312, 1);
    }
    void controlsSitAtTheirPlacesInTheWindow() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        const MainWindow window;
        const auto *widget = window.findChild<QWidget *>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()), rect);
    }

    void windowIsFixedWithoutMaximise() {
        const MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Win ZEFRA - calc   v1.6"));
        QCOMPARE(window.size(), QSize(646, 464));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        const QList<QSize> sizes = window.windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(32, 32)));
    }

    void iconIsTwoRulersOnAGreySquareInSixteenColours_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::newRow("32 x 32") << ":/zefra/icons/zefra-calc-32.png" << 32;
        QTest::newRow("16 x 16") << ":/zefra/icons/zefra-calc-16.png" << 16;
    }
    void iconIsTwoRulersOnAGreySquareInSixteenColours() {
        QFETCH(QString, file);
        QFETCH(int, size);
        const QImage icon(file);
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(!icon.hasAlphaChannel());
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                colours.insert(icon.pixel(x, y));
            }
        }
        QVERIFY(colours.size() <= 16);
        const QColor yellow(255, 255, 0);
        const int middle = size * 7 / 16; // inside both rulers
        QCOMPARE(icon.pixelColor(middle, middle), yellow);
        QCOMPARE(icon.pixelColor(1, 1), QColor(192, 192, 192));               // the square
        QCOMPARE(icon.pixelColor(size - 1, size - 1), QColor(128, 128, 128)); // its shadow
        QVERIFY(colours.contains(QColor(Qt::black).rgb()));                   // outline and ticks
    }

    // A title bar asks for the icon at its size in logical pixels and the
    // screen's pixel ratio: it gets the picture drawn for that many device
    // pixels, not a smaller one scaled up.
    void iconGivesTheDrawnPictureAtEveryPixelRatio_data() {
        QTest::addColumn<int>("logical");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("drawn");
        QTest::newRow("16 at 1") << 16 << 1.0 << 16;
        QTest::newRow("22 at 1") << 22 << 1.0 << 22;
        QTest::newRow("24 at 2") << 24 << 2.0 << 48;
        QTest::newRow("32 at 2") << 32 << 2.0 << 64;
        QTest::newRow("128 at 2") << 128 << 2.0 << 256;
        QTest::newRow("32 at 1.5") << 32 << 1.5 << 48;
    }
    void iconGivesTheDrawnPictureAtEveryPixelRatio() {
        QFETCH(int, logical);
        QFETCH(double, ratio);
        QFETCH(int, drawn);
        const MainWindow window;
        const QIcon icon = window.windowIcon();
        // Painted, as a window decoration draws it, and asked for as a picture.
        QImage painted(QSize(drawn, drawn), QImage::Format_RGB32);
        painted.setDevicePixelRatio(ratio);
        painted.fill(Qt::white);
        QPainter painter(&painted);
        icon.paint(&painter, QRect(0, 0, logical, logical));
        painter.end();
        const QImage picture(QStringLiteral(":/zefra/icons/zefra-calc-%1.png").arg(drawn));
        for (const QImage &shown :
             {painted, icon.pixmap(QSize(logical, logical), ratio).toImage()}) {
            QCOMPARE(shown.size(), picture.size());
            for (int y = 0; y < drawn; ++y) {
                for (int x = 0; x < drawn; ++x) {
                    QCOMPARE(shown.pixel(x, y), picture.pixel(x, y));
                }
            }
        }
    }

    // The window's fonts are its own: building it leaves the application's
    // font, that of the message boxes and tool tips, to the desktop, so that
    // a change of the desktop's font still reaches them.
    void buildingTheWindowLeavesTheApplicationFontAlone() {
        const QFont desktop = QApplication::font();
        const ApplicationFontChanges changes;
        const MainWindow window;
        QCOMPARE(changes.count, 0);
        QCOMPARE(QApplication::font(), desktop);
    }

    void fontsFollowTheLayout_data() {
        const QString noFont = zefra::test::missingFont(zefra::test::kControlFont);
        if (!noFont.isEmpty()) {
            QSKIP(qPrintable(noFont));
        }
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::newRow("text box, the common font") << "TxtF" << 8.25 << false << false;
        QTest::newRow("bold caption") << "Label19" << 8.25 << true << false;
        QTest::newRow("larger bold") << "Label6" << 9.75 << true << false;
        QTest::newRow("larger underlined") << "Label21" << 9.75 << false << true;
        QTest::newRow("error label") << "LabelErrore" << 13.5 << true << false;
        QTest::newRow("option button") << "Opt3" << 8.25 << false << false;
    }
    void fontsFollowTheLayout() {
        QFETCH(QString, name);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        const MainWindow window;
        const QFont font = window.findChild<QWidget *>(name)->font();
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.underline(), underline);
        QCOMPARE(font.families().value(0), QStringLiteral("MS Sans Serif"));
        if (!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))) {
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        }
    }

    // Captions that read on one line must neither wrap nor be cut off.
    void singleLineCaptionsFitTheirControls_data() {
        const QString noFont = zefra::test::missingFont(zefra::test::kControlFont);
        if (!noFont.isEmpty()) {
            QSKIP(qPrintable(noFont));
        }
        QTest::addColumn<QString>("name");
        for (const char *name : {"Label7", "Label18", "Label20", "Label8", "Label10", "Label6",
                                 "Label1", "Label15", "Label21", "LabelErrore"}) {
            QTest::newRow(name) << name;
        }
    }
    void singleLineCaptionsFitTheirControls() {
        QFETCH(QString, name);
        const MainWindow window;
        const auto *label = window.findChild<QLabel *>(name);
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        const int room = label->contentsRect().width();
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                                                .arg(label->text())
                                                .arg(needed)
                                                .arg(room)));
    }

    void buttonCaptionsFitTheirControls_data() {
        const QString noFont = zefra::test::missingFont(zefra::test::kControlFont);
        if (!noFont.isEmpty()) {
            QSKIP(qPrintable(noFont));
        }
        QTest::addColumn<QString>("name");
        for (const char *name : {"ChkOutput", "OptSecondi", "Opt6", "Command2", "CmdEsci"}) {
            QTest::newRow(name) << name;
        }
    }
    void buttonCaptionsFitTheirControls() {
        QFETCH(QString, name);
        const MainWindow window;
        const auto *button = window.findChild<QAbstractButton *>(name);
        const bool pushButton = qobject_cast<const QPushButton *>(button) != nullptr;
        // A push button's size hint asks for generous margins; the text alone must fit.
        const int needed = pushButton ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                                      : button->sizeHint().width();
        QVERIFY2(needed <= button->width(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                           .arg(name)
                                                           .arg(needed)
                                                           .arg(button->width())));
    }

    void label16IsNeverSeen() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *label = window.findChild<QWidget *>(QStringLiteral("Label16"));
        QVERIFY(label == nullptr || label->visibleRegion().isEmpty());
    }

    void errorLabelLiesAboveItsNeighboursAndShapeBelowTheButtons() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(control<QLineEdit>(window, "TxtF"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control<QLineEdit>(window, "TxtF"), Qt::Key_Backspace);
        auto *error = control<QLabel>(window, "LabelErrore");
        QVERIFY(error->isVisible());
        // In the lowest rows of Label22 and LblSecondi, where the error label overlaps them.
        const auto *label22 = control<QLabel>(window, "Label22");
        const auto *seconds = control<QLabel>(window, "LblSecondi");
        const QPoint overLabel22 = label22->mapTo(&window, QPoint(20, label22->height() - 2));
        const QPoint overSeconds = seconds->mapTo(&window, QPoint(20, seconds->height() - 1));
        QCOMPARE(window.childAt(overLabel22), error);
        QCOMPARE(window.childAt(overSeconds), error);
        // The unit buttons inside Shape1 stay on top of it.
        const auto *minutes = control<QRadioButton>(window, "OptPrimi");
        QCOMPARE(window.childAt(minutes->mapTo(&window, QPoint(5, 5))), minutes);
    }

    void coloursComeFromThePalette_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("standard palette") << false;
        QTest::newRow("dark palette") << true;
    }
    void coloursComeFromThePalette() {
        QFETCH(bool, dark);
        std::optional<ScopedPalette> palette;
        if (dark) {
            palette.emplace(darkPalette());
        }
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPalette colours = QApplication::palette();

        const QImage heading = control<QLabel>(window, "Label8")->grab().toImage();
        QCOMPARE(heading.pixelColor(heading.width() - 1, heading.height() - 1),
                 colours.color(QPalette::Button));
        QVERIFY(hasColourNear(heading, colours.color(QPalette::ButtonText), 60));
        const QImage face = window.grab(QRect(640, 460, 4, 4)).toImage();
        QCOMPARE(face.pixelColor(0, 0), colours.color(QPalette::Button));

        QTest::keyClick(control<QLineEdit>(window, "TxtDimOgg"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control<QLineEdit>(window, "TxtDimOgg"), Qt::Key_Backspace);
        auto *error = control<QLabel>(window, "LabelErrore");
        QVERIFY(error->isVisible());
        const QImage alarm = error->grab().toImage();
        QCOMPARE(alarm.pixelColor(alarm.width() / 2, alarm.height() - 2),
                 colours.color(QPalette::ButtonText));
        QVERIFY(hasColourNear(alarm, QColor(255, 0, 0), 10));
    }

    void onlyThreeControlsHaveToolTips() {
        const MainWindow window;
        QMap<QString, QString> tips;
        for (const auto *widget : window.findChildren<QWidget *>()) {
            if (!widget->toolTip().isEmpty()) {
                tips.insert(widget->objectName(), widget->toolTip());
            }
        }
        const std::string_view home = zefra::kHomePage;
        const std::size_t scheme = home.find("://");
        const QString site =
            toQString(scheme == std::string_view::npos ? home : home.substr(scheme + 3));
        const QMap<QString, QString> expected{
            {"Command2", "Stampa la form (la qualità dipende dalla stampante..)"},
            {"CmdEsci", "Esci dall'applicazione"},
            {"Label19", site + "   " + toQString(zefra::kContactEmail)},
        };
        QCOMPARE(tips, expected);
        QVERIFY(!tips.value("Label19").contains("://"));
        QCOMPARE(control<QLabel>(window, "Label19")->text(), toQString(zefra::kAuthorCredit));
    }

private:
    std::optional<zefra::test::ScopedWorkingDirectory> workingDirectory_;
};

QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
