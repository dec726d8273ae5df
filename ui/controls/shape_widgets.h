// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two drawn controls of the window: a rectangle outline and a dotted line,
// one pixel wide in the palette's window-text colour. Both are transparent
// and take no mouse clicks, so what lies under them stays reachable.

#include <QWidget>

namespace zefra::ui {

class OutlineBox : public QWidget {
public:
    explicit OutlineBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class DottedLine : public QWidget {
public:
    explicit DottedLine(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zefra::ui
