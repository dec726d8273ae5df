// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share: a working directory of their own, finding a
// control by name, and comparing what the window shows with what the core
// computes from the same inputs.

#include "core/form1.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/result_captions.h"
#include "ui/window/main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <chrono>
#include <string_view>

namespace zefra::test {

// The report file is written to the working directory: every test that may
// write one runs in a fresh directory and leaves the previous one in place.
class ScopedWorkingDirectory {
public:
    ScopedWorkingDirectory()
        : previous_(QDir::currentPath()) {
        QDir::setCurrent(dir_.path());
    }
    ~ScopedWorkingDirectory() { QDir::setCurrent(previous_); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory &) = delete;
    ScopedWorkingDirectory &operator=(const ScopedWorkingDirectory &) = delete;

    bool isValid() const {
        return dir_.isValid() && QDir::currentPath() == QDir(dir_.path()).canonicalPath();
    }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A fresh window in a working directory of its own, its recalculations
// counted from the first user action on. Show it with show() and wait until
// it is active before sending it keys.
struct WindowFixture {
    ScopedWorkingDirectory workingDirectory;
    ui::MainWindow window;
    QSignalSpy recalculations{&window, &ui::MainWindow::recalculated};

    bool show() {
        window.show();
        return workingDirectory.isValid() && QTest::qWaitForWindowActive(&window);
    }

    // Waits until the report writer has written every report handed over,
    // and lets its word about them reach the window.
    bool reportCaughtUp() {
        const bool caughtUp =
            window.reportWriter().caughtUp(std::chrono::steady_clock::now() + kWriterWait);
        QCoreApplication::processEvents();
        return caughtUp;
    }

    static constexpr std::chrono::seconds kWriterWait{30};
};

template <typename Widget> Widget *control(const QWidget &window, std::string_view name) {
    return window.findChild<Widget *>(ui::toQString(name));
}

// The model after a recalculation of the given inputs.
inline zefra::Form1 recalculatedFrom(zefra::Form1 inputs) {
    inputs.Ricalcola();
    return inputs;
}

// Empty when the window's result labels and error label show exactly what the
// model holds; else the first difference.
inline QString differenceFromModel(const ui::MainWindow &window, const zefra::Form1 &model) {
    for (const ui::ResultCaption &result : ui::kResultCaptions) {
        const auto *label = control<QLabel>(window, result.control);
        const QString expected = ui::toQString((model.*result.caption).Caption);
        if (label == nullptr || label->text() != expected) {
            return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                .arg(ui::toQString(result.control), label ? label->text() : QString(), expected);
        }
    }
    const auto *error = control<QLabel>(window, ui::kErrorLabel);
    if (error == nullptr || error->isHidden() == model.LabelErrore.Visible) {
        return QStringLiteral("LabelErrore visibility differs from the model");
    }
    return {};
}

} // namespace zefra::test
