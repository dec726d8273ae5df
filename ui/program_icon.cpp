#include "ui/program_icon.h"

#include <QString>

namespace zefra::ui {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/zefra/icons/zefra-calc-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

} // namespace zefra::ui
