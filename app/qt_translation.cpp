// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zefra::app {

bool installQtItalian(QCoreApplication &app, const QString &folder) {
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_it"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

QString qtTranslationFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace zefra::app
