// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A file size limit (ulimit -f) would otherwise end the program with SIGXFSZ
// in the middle of writing the report; ignored, the write fails with EFBIG
// and is told like any other failure.

namespace zefra {

// Set once at program start: the disposition holds for the whole process.
void ignoreFileSizeSignal();

} // namespace zefra
