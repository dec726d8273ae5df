#include "core/file_size_signal.h"

#include <csignal>

namespace zefra {

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zefra
