#include "ui/program_icon.h"

#include <QString>

namespace zefra::ui {

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/zefra/icons/zefra-calc-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/zefra/icons/zefra-calc-32.png"), QSize(32, 32));
    return icon;
}

} // namespace zefra::ui
