// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the scale of QT_SCALE_FACTOR (the test runs once for each of
// 1, 1.25, 1.5, 1.75, 2 and 3), in device pixels. The outline (Shape1): four
// edges equally thick, where the widget lies. The dotted line (Line1): the
// dots all alike, at one period, along the whole line. The window is drawn
// into a picture at its device pixel ratio (the offscreen platform hands
// back only the logical size of what it was given).

#include "window_fixture.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <vector>

using zefra::test::control;
using zefra::test::WindowFixture;

namespace {

QImage shownImage(QWidget &widget) {
    return widget.grab().toImage();
}

bool inked(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The run of inked pixels met first from (x, y) on, stepping by (dx, dy):
// where it starts and how long it is; length 0 when none is met within
// `reach` pixels.
struct Run {
    int start = -1;
    int length = 0;
};

Run firstRun(const QImage &image, int x, int y, int dx, int dy, int reach) {
    Run run;
    for (int step = 0; step < reach; ++step, x += dx, y += dy) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
            break;
        }
        if (inked(image, x, y)) {
            if (run.length == 0) {
                run.start = dx != 0 ? x : y;
            }
            ++run.length;
        } else if (run.length > 0) {
            break;
        }
    }
    return run;
}

// A widget's place in device pixels of its window, as the scale puts it.
QRectF devicePlace(const QWidget &widget, qreal scale) {
    const QPoint origin = widget.mapTo(widget.window(), QPoint());
    return {origin.x() * scale, origin.y() * scale, widget.width() * scale,
            widget.height() * scale};
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void outlineEdgesAreEquallyThick() {
        WindowFixture fixture;
        QVERIFY(fixture.show());
        const qreal scale = fixture.window.devicePixelRatioF();
        const auto *shape = control<QWidget>(fixture.window, "Shape1");
        QVERIFY(shape != nullptr);
        const QImage image = shownImage(fixture.window);
        QCOMPARE(image.width(), qRound(fixture.window.width() * scale));

        const QRectF place = devicePlace(*shape, scale);
        const int middleX = qRound(place.center().x());
        const int middleY = qRound(place.center().y());
        const int reach = qCeil(6 * scale);
        // From a few pixels outside each edge inwards.
        const int outside = qCeil(2 * scale);
        const Run left = firstRun(image, qFloor(place.left()) - outside, middleY, 1, 0, reach);
        const Run right = firstRun(image, qCeil(place.right()) + outside, middleY, -1, 0, reach);
        const Run top = firstRun(image, middleX, qFloor(place.top()) - outside, 0, 1, reach);
        const Run bottom = firstRun(image, middleX, qCeil(place.bottom()) + outside, 0, -1, reach);
        const QString edges =
            QStringLiteral("scale %1: left %2, right %3, top %4, bottom %5 pixels")
                .arg(scale)
                .arg(left.length)
                .arg(right.length)
                .arg(top.length)
                .arg(bottom.length);
        QVERIFY2(left.length >= 1, qPrintable(edges));
        QVERIFY2(left.length == right.length && left.length == top.length &&
                     left.length == bottom.length,
                 qPrintable(edges));
        QVERIFY2(left.length >= qFloor(scale) && left.length <= qCeil(scale), qPrintable(edges));
        // The outline lies on the widget's own edges, not a pixel beside them.
        QVERIFY2(std::abs(left.start - place.left()) < 1 && std::abs(top.start - place.top()) < 1,
                 qPrintable(QStringLiteral("outline from %1,%2, the widget from %3,%4")
                                .arg(left.start)
                                .arg(top.start)
                                .arg(place.left())
                                .arg(place.top())));
    }

    void dotsComeAtOnePeriod() {
        WindowFixture fixture;
        QVERIFY(fixture.show());
        const qreal scale = fixture.window.devicePixelRatioF();
        const auto *line = control<QWidget>(fixture.window, "Line1");
        QVERIFY(line != nullptr);
        const QImage image = shownImage(fixture.window);
        const QRectF place = devicePlace(*line, scale);

        // The dots of every row the line covers: each row that has any holds
        // the same dots.
        struct Dot {
            int start;
            int length;
        };
        std::vector<Dot> dots;
        int rows = 0;
        for (int y = qFloor(place.top()); y <= qCeil(place.bottom()) && y < image.height(); ++y) {
            std::vector<Dot> row;
            for (int x = qFloor(place.left()); x < qCeil(place.right()); ++x) {
                if (!inked(image, x, y)) {
                    continue;
                }
                if (!row.empty() && row.back().start + row.back().length == x) {
                    ++row.back().length;
                } else {
                    row.push_back({x, 1});
                }
            }
            if (row.empty()) {
                continue;
            }
            ++rows;
            if (dots.empty()) {
                dots = row;
            } else {
                QCOMPARE(row.size(), dots.size());
                for (std::size_t i = 0; i < row.size(); ++i) {
                    QCOMPARE(row[i].start, dots[i].start);
                }
            }
        }
        QVERIFY2(dots.size() > 10, qPrintable(QStringLiteral("%1 dots").arg(dots.size())));
        // Rows as many as a dot is wide: square dots.
        QCOMPARE(rows, dots.front().length);

        const int period = dots[1].start - dots[0].start;
        for (std::size_t i = 0; i + 1 < dots.size(); ++i) {
            QVERIFY2(dots[i].length == dots.front().length &&
                         dots[i + 1].start - dots[i].start == period,
                     qPrintable(QStringLiteral("scale %1: dot %2 at %3, %4 wide, next at %5; "
                                               "the first %6 wide, period %7")
                                    .arg(scale)
                                    .arg(i)
                                    .arg(dots[i].start)
                                    .arg(dots[i].length)
                                    .arg(dots[i + 1].start)
                                    .arg(dots.front().length)
                                    .arg(period)));
        }
        QCOMPARE(period, 2 * dots.front().length);
        // Along the whole line: the last dot within one period of its end.
        QVERIFY(dots.back().start + period >= place.right() - 1);
    }
};

QTEST_MAIN(ScaledWindowTest)
#include "scaled_window_test.moc"
