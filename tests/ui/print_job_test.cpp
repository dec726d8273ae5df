// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the window onto a PDF printer: one page, the window's image with
// its aspect, centred and as wide as the printable area, the error label
// included when it is shown; every text the window shows is text on the page
// and no bitmap stands in for the window. The pages are read back with
// poppler's tools.

#include "window_fixture.h"

#include "ui/printing/print_job.h"
#include "ui/printing/window_picture.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <optional>
#include <utility>

using zefra::test::control;
using zefra::ui::MainWindow;

namespace {

// Runs a poppler tool, bounded in time; its output, or nothing when it failed.
std::optional<QByteArray> runTool(const QString &tool, const QStringList &arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// The smallest rectangle holding every pixel that is not paper white.
QRect inkedArea(const QImage &page) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 245) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Mean difference per channel, 0 to 255, of two images of one size.
double meanDifference(const QImage &a, const QImage &b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

int strongRedPixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    }
    return count;
}

// Runs of blanks and line breaks as one blank: the page breaks wrapped
// captions into lines of its own. Ligatures (fi) read as their letters.
QString words(const QString &text) {
    return text.normalized(QString::NormalizationForm_KC).simplified();
}

// Every text the window shows now, as the user reads it; a control that its
// frame clips away entirely shows nothing.
QStringList shownTexts(const QWidget &window) {
    QStringList texts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window) || widget->visibleRegion().isEmpty()) {
            continue;
        }
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            text = label->text();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            text = QString(button->text()).remove(u'&');
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
            text = edit->text();
        }
        if (!words(text).isEmpty()) {
            texts.append(words(text));
        }
    }
    return texts;
}

// The widest image of the page as a share of the page's width, from the
// listing of pdfimages: each image's pixels over its resolution.
std::optional<double> widestImageShare(const QByteArray &listing, double pageInches) {
    double widest = 0;
    const QStringList lines = QString::fromLatin1(listing).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2) {
        return std::nullopt;
    }
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() < 14) {
            return std::nullopt;
        }
        const double ppi = columns[12].toDouble();
        if (ppi > 0) {
            widest = std::max(widest, columns[3].toDouble() / ppi / pageInches);
        }
    }
    return widest;
}

// The first and last rows of the band of columns that hold a dark pixel.
std::pair<int, int> darkRows(const QImage &image, int left, int right) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// A line one pixel wide drawn without antialiasing, with a pen of the given
// width (0 is cosmetic).
class ThinLine : public QWidget {
public:
    static constexpr int kLineRow = 10;

    explicit ThinLine(double penWidth)
        : penWidth_(penWidth) {
        setFixedSize(60, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(Qt::black, penWidth_));
        painter.drawLine(10, kLineRow, 50, kLineRow);
    }

private:
    double penWidth_;
};

} // namespace

class PrintWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
            QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
            QSKIP("poppler-utils (pdfinfo, pdftoppm) is not installed");
        }
    }

    void init() {
        workingDirectory_.emplace();
        QVERIFY(workingDirectory_->isValid());
    }
    void cleanup() { workingDirectory_.reset(); }

    void printsTheWindowOnOnePage_data() {
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("results") << false;
        QTest::newRow("error label shown") << true;
    }
    void printsTheWindowOnOnePage() {
        QFETCH(bool, errorShown);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (errorShown) {
            auto *focal = control<QLineEdit>(window, "TxtF");
            QTest::keyClick(focal, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focal, "x");
            QVERIFY(window.model().LabelErrore.Visible);
        }

        const QString pdf = workingDirectory_->filePath("window.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Far above the screen's, yet quick to write and to read back.
        printer.setResolution(300);
        zefra::ui::WindowPicture picture = zefra::ui::recordWindow(window);
        QVERIFY(zefra::ui::printPicture(picture, printer));

        const std::optional<QByteArray> info = runTool("pdfinfo", {pdf});
        QVERIFY(info.has_value());
        QVERIFY2(QString::fromLatin1(*info).contains(QRegularExpression("Pages:\\s+1\\n")),
                 info->constData());

        const QString pagePrefix = workingDirectory_->filePath("page");
        QVERIFY(runTool("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf, pagePrefix}));
        const QImage page(pagePrefix + ".png");
        QVERIFY(!page.isNull());

        const QRect ink = inkedArea(page);
        QVERIFY(ink.isValid());
        const QPageLayout layout = printer.pageLayout();
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        const QRectF printable = layout.paintRect(QPageLayout::Point);
        // The landscape window on a portrait page: as wide as the printable area.
        QVERIFY(std::abs(ink.width() / double(page.width()) - printable.width() / paper.width()) <
                0.02);
        QVERIFY(std::abs(ink.width() / double(ink.height()) - 646.0 / 464.0) < 0.02);
        const QPointF printableCentre = printable.center() / paper.width() * page.width();
        QVERIFY(std::abs(ink.center().x() - printableCentre.x()) <= 2);
        QVERIFY(std::abs(ink.center().y() - printableCentre.y()) <= 2);

        // The same picture as the window on screen, both shrunk alike.
        const QSize small(160, 115);
        const QImage printed =
            page.copy(ink).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage onScreen = window.grab()
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32)
                                    .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(printed.convertToFormat(QImage::Format_RGB32), onScreen) < 12,
                 qPrintable(QString::number(
                     meanDifference(printed.convertToFormat(QImage::Format_RGB32), onScreen))));
        QCOMPARE(strongRedPixels(page.copy(ink)) > 20, errorShown);
    }

    // The texts stay text at any resolution, and no bitmap stands in for
    // the window: what the style keeps as small pixmaps (a button's face)
    // may stay one, nothing near the page's size.
    void printsTextsAsText_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("300 dpi") << 300 << false;
        QTest::newRow("1200 dpi") << 1200 << false;
        QTest::newRow("1200 dpi, error label shown") << 1200 << true;
    }
    void printsTextsAsText() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
            QStandardPaths::findExecutable("pdfimages").isEmpty()) {
            QSKIP("poppler-utils (pdftotext, pdfimages) is not installed");
        }
        QFETCH(int, dpi);
        QFETCH(bool, errorShown);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *focal = control<QLineEdit>(window, "TxtF");
        QTest::keyClick(focal, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focal, errorShown ? "12x" : "1234,5");
        QCOMPARE(window.model().LabelErrore.Visible, errorShown);

        const QString pdf = workingDirectory_->filePath("window.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(dpi);
        zefra::ui::WindowPicture picture = zefra::ui::recordWindow(window);
        QVERIFY(zefra::ui::printPicture(picture, printer));

        const std::optional<QByteArray> text = runTool("pdftotext", {pdf, "-"});
        QVERIFY(text.has_value());
        const QString page = words(QString::fromUtf8(*text));
        const QStringList shown = shownTexts(window);
        QVERIFY(shown.contains(zefra::ui::toQString(window.model().LblSecondi.Caption)));
        QCOMPARE(shown.contains("Errore nell'input dei dati"), errorShown);
        for (const QString &caption : shown) {
            QVERIFY2(page.contains(caption), qPrintable("not on the page: " + caption));
        }

        const std::optional<QByteArray> images = runTool("pdfimages", {"-list", pdf});
        QVERIFY(images.has_value());
        const double pageInches = printer.pageLayout().fullRect(QPageLayout::Inch).width();
        const std::optional<double> widest = widestImageShare(*images, pageInches);
        QVERIFY2(widest.has_value(), images->constData());
        QVERIFY2(*widest < 0.25, images->constData());
    }

    // The recording played back at the window's own scale is the window as
    // the screen shows it: fonts, colours and the error label included.
    void recordingPlaysBackAsTheWindowLooks_data() {
        QTest::addColumn<bool>("errorShown");
        QTest::newRow("results") << false;
        QTest::newRow("error label shown") << true;
    }
    void recordingPlaysBackAsTheWindowLooks() {
        QFETCH(bool, errorShown);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (errorShown) {
            QTest::keyClicks(control<QLineEdit>(window, "TxtF"), "x");
            QVERIFY(window.model().LabelErrore.Visible);
        }
        const QImage onScreen = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        zefra::ui::WindowPicture picture = zefra::ui::recordWindow(window);
        QCOMPARE(picture.size, window.size());
        QImage played(onScreen.size(), QImage::Format_RGB32);
        played.fill(Qt::white);
        QPainter painter(&played);
        painter.drawPicture(0, 0, picture.picture);
        painter.end();
        const double difference = meanDifference(played, onScreen);
        QVERIFY2(difference < 2, qPrintable(QString::number(difference)));
        QCOMPARE(strongRedPixels(played) > 20, errorShown);
    }

    // Played large, the picture puts a line one pixel wide on the row the
    // screen draws it on, not half a pixel above.
    void thinLinesStayOnTheScreensRow_data() {
        QTest::addColumn<double>("penWidth");
        QTest::newRow("cosmetic pen") << 0.0;
        QTest::newRow("pen one pixel wide") << 1.0;
    }
    void thinLinesStayOnTheScreensRow() {
        QFETCH(double, penWidth);
        constexpr int scale = 8;
        ThinLine line(penWidth);
        line.show();
        QVERIFY(QTest::qWaitForWindowExposed(&line));
        const QImage onScreen = line.grab().toImage();
        QCOMPARE(darkRows(onScreen, 10, 50),
                 std::make_pair(ThinLine::kLineRow, ThinLine::kLineRow));

        zefra::ui::WindowPicture picture = zefra::ui::recordWindow(line);
        QImage played(line.size() * scale, QImage::Format_RGB32);
        played.fill(Qt::white);
        QPainter painter(&played);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, picture.picture);
        painter.end();

        QCOMPARE(darkRows(played, 10 * scale, 50 * scale),
                 std::make_pair(ThinLine::kLineRow * scale, (ThinLine::kLineRow + 1) * scale - 1));
    }

    void printFailsWhenThePrinterCannotStart() {
        MainWindow window;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(workingDirectory_->filePath("no-such-folder/window.pdf"));
        zefra::ui::WindowPicture picture = zefra::ui::recordWindow(window);
        QVERIFY(!zefra::ui::printPicture(picture, printer));
    }

private:
    std::optional<zefra::test::ScopedWorkingDirectory> workingDirectory_;
};

QTEST_MAIN(PrintWindowTest)
#include "print_job_test.moc"
