// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/wayland_teardown.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zefra::app {

void endWithoutWaylandTeardown([[maybe_unused]] int status) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (QGuiApplication::platformName() == u"wayland") {
        std::fflush(nullptr);
        std::_Exit(status);
    }
#endif
}

} // namespace zefra::app
