// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing/print_module_loader.h"

#include "ui/printing/print_entry.h"

#include <QCoreApplication>
#include <QLibrary>

#include <map>
#include <mutex>

namespace zefra::ui {

namespace {

// Each module is loaded once and stays loaded: its code may still run on a
// print thread when the window is long gone.
PrintEntry loadedEntry(const QString &modulePath) {
    static std::mutex mutex;
    static std::map<QString, PrintEntry> entries;
    const std::lock_guard lock(mutex);
    const auto found = entries.find(modulePath);
    if (found != entries.end()) {
        return found->second;
    }
    const auto entry = reinterpret_cast<PrintEntry>(QLibrary::resolve(modulePath, kPrintEntryName));
    entries.emplace(modulePath, entry);
    return entry;
}

PrintJob jobOf(std::function<PrintEntry()> entry) {
    return [entry = std::move(entry)](WindowPicture &window, PrintCommitment &commitment) {
        const PrintEntry print = entry();
        return print != nullptr ? print(window, commitment) : PrintOutcome::Unavailable;
    };
}

} // namespace

PrintJob printJobFromModule(const QString &modulePath) {
    return jobOf([modulePath] { return loadedEntry(modulePath); });
}

PrintJob systemPrintJob() {
    return printJobFromModule(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/" ZEFRA_PRINT_MODULE_FROM_PROGRAM));
}

} // namespace zefra::ui
