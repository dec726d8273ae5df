// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/window_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace zefra::ui {

void keepFittingStyle(QWidget &window) {
    const QString name = QApplication::style()->name();
    if (name == u"fusion" || name == u"windows") {
        return;
    }
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion == nullptr) {
        return;
    }
    fusion->setParent(&window);
    // The combo boxes' lists are made when first needed; made now, they are
    // styled with the rest.
    const auto combos = window.findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        static_cast<void>(combo->view());
    }
    // A widget's own style does not pass to its children.
    window.setStyle(fusion);
    const auto controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        control->setStyle(fusion);
    }
}

} // namespace zefra::ui
