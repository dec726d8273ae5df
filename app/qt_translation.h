// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (the standard buttons of message boxes, the context menus of
// text fields) in Italian whatever the user's locale, because the program
// speaks only Italian. The translation is mapped from Qt's translation
// folder, not read; without it Qt's English stays and the program starts all
// the same.

#include <QString>

class QCoreApplication;

namespace zefra::app {

// True when the translation was found in the folder and installed.
bool installQtItalian(QCoreApplication &app, const QString &folder);

// Qt's own translation folder.
QString qtTranslationFolder();

} // namespace zefra::app
