// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/result_texts.h"

#include "ui/accessibility/accessible_texts.h"
#include "ui/controls/qt_text.h"

#include <QLabel>

#include <algorithm>

namespace zefra::ui {

namespace {

const ResultQuantity *resultOf(const QLabel &label) {
    const auto row =
        std::ranges::find(kResultQuantities, toUtf8(label.objectName()), &ResultQuantity::control);
    return row != kResultQuantities.end() ? &*row : nullptr;
}

} // namespace

QString resultText(const QLabel &label) {
    const ResultQuantity *result = resultOf(label);
    return result != nullptr ? toQString(result->quantity) + QStringLiteral(": ") + label.text()
                             : QString();
}

QString resultName(const QLabel &label) {
    const ResultQuantity *result = resultOf(label);
    if (result == nullptr) {
        return {};
    }
    QString name = resultText(label);
    if (inputsRefused(*label.window())) {
        name += QStringLiteral(", ") + toQString(kStaleResult);
    }
    return name + QStringLiteral(", %1 di %2")
                      .arg(result - kResultQuantities.data() + 1)
                      .arg(kResultQuantities.size());
}

bool inputsRefused(const QWidget &window) {
    const auto *error = window.findChild<QLabel *>(toQString(kErrorLabel));
    return error != nullptr && !error->isHidden();
}

} // namespace zefra::ui
