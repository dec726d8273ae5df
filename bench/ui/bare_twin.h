// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The baseline of the keystroke benchmark: a window with one line edit and
// fourteen word-wrapped labels, placed and sized like the calculator's focal
// length field and result labels, whose only work on each edit is to set the
// fourteen label texts.

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace zefra::bench {

class BareTwin : public QWidget {
public:
    BareTwin();

    QLineEdit *field() const { return field_; }
    QString firstCaption() const;

private:
    void setCaptions(const QString &text);

    QLineEdit *field_;
    std::array<QLabel *, 14> labels_{};
};

} // namespace zefra::bench
