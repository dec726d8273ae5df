// SPDX-License-Identifier: GPL-3.0-or-later
#include "bare_twin.h"

#include <QLabel>
#include <QLineEdit>

namespace zefra::bench {

namespace {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

// Pixel rectangles of the calculator's fourteen result labels at 96 dpi,
// relative to the client area.
constexpr std::array<Rect, 14> kLabelRects{{
    {.left = 64, .top = 88, .width = 113, .height = 17},   // exposure limit
    {.left = 360, .top = 40, .width = 105, .height = 17},  // scale, seconds
    {.left = 520, .top = 40, .width = 105, .height = 25},  // scale, minutes
    {.left = 528, .top = 160, .width = 109, .height = 33}, // size on the negative
    {.left = 496, .top = 312, .width = 113, .height = 25}, // size on the print
    {.left = 32, .top = 312, .width = 89, .height = 25},   // field grid, degrees
    {.left = 128, .top = 312, .width = 89, .height = 25},
    {.left = 224, .top = 312, .width = 89, .height = 25},
    {.left = 32, .top = 352, .width = 89, .height = 25}, // arc minutes
    {.left = 128, .top = 352, .width = 89, .height = 25},
    {.left = 224, .top = 352, .width = 89, .height = 25},
    {.left = 32, .top = 392, .width = 89, .height = 25}, // arc seconds
    {.left = 128, .top = 392, .width = 89, .height = 25},
    {.left = 224, .top = 392, .width = 89, .height = 25},
}};

constexpr Rect kFieldRect{.left = 112, .top = 32, .width = 65, .height = 19};

} // namespace

BareTwin::BareTwin()
    : field_(new QLineEdit(QStringLiteral("2000"), this)) {
    setFixedSize(646, 464);
    field_->setGeometry(kFieldRect.left, kFieldRect.top, kFieldRect.width, kFieldRect.height);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Rect &r = kLabelRects[i];
        labels_[i] = new QLabel(this);
        labels_[i]->setWordWrap(true);
        labels_[i]->setGeometry(r.left, r.top, r.width, r.height);
    }
    setCaptions(field_->text());
    connect(field_, &QLineEdit::textEdited, this, &BareTwin::setCaptions);
}

QString BareTwin::firstCaption() const {
    return labels_[0]->text();
}

void BareTwin::setCaptions(const QString &text) {
    // Every caption depends on the text, so each edit changes all fourteen.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setText(QStringLiteral("%1,%2 secondi").arg(text).arg(i));
    }
}

} // namespace zefra::bench
