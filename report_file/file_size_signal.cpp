// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_file/file_size_signal.h"

#include <csignal>

namespace zefra {

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zefra
