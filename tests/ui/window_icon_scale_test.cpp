// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon at scale 2 (QT_SCALE_FACTOR=2), painted where Qt's own
// Wayland title bar paints it, 22 pixels square: from the 48 pixel picture
// scaled down to the 44 device pixels, not from a smaller one scaled up.

#include "window_fixture.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

using zefra::test::WindowFixture;

class WindowIconScaleTest : public QObject {
    Q_OBJECT

private slots:
    void titleBarIconComesFromThePictureForItsPixels() {
        WindowFixture fixture;
        QVERIFY(fixture.show());
        const qreal scale = fixture.window.devicePixelRatioF();
        QCOMPARE(scale, 2.0);
        const QSize titleBarIcon(22, 22);
        const auto painted = [&](const QIcon &icon) {
            QImage image(titleBarIcon * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, QRect(QPoint(), titleBarIcon));
            return image;
        };
        const QImage shown = painted(fixture.window.windowIcon());
        // The mean difference of a channel, colours weighed by coverage.
        const auto differenceFrom = [&](int pictureSize) {
            const QImage alone =
                painted(QIcon(QStringLiteral(":/zefra/icons/zefra-calc-%1.png").arg(pictureSize)));
            double sum = 0;
            for (int y = 0; y < alone.height(); ++y) {
                for (int x = 0; x < alone.width(); ++x) {
                    const QRgb a = shown.pixel(x, y);
                    const QRgb b = alone.pixel(x, y);
                    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                           std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
                }
            }
            return sum / (4.0 * alone.width() * alone.height());
        };
        // The same picture differs by the rounding of scaling it in another
        // pixel format; the 22 pixel picture doubled differs by some forty.
        constexpr double kRounding = 4;
        const double from48 = differenceFrom(48);
        const double from22 = differenceFrom(22);
        const double from24 = differenceFrom(24);
        const double from32 = differenceFrom(32);
        const QString differences = QStringLiteral("from 48 px %1, 22 px %2, 24 px %3, 32 px %4")
                                        .arg(from48)
                                        .arg(from22)
                                        .arg(from24)
                                        .arg(from32);
        QVERIFY2(from48 <= kRounding, qPrintable(differences));
        QVERIFY2(from22 > kRounding && from24 > kRounding && from32 > kRounding,
                 qPrintable(differences));
    }
};

QTEST_MAIN(WindowIconScaleTest)
#include "window_icon_scale_test.moc"
