// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Work of the start-up that needs nothing from the display, done on a second
// thread while the main thread connects to the display and builds the
// window: loading the system's font configuration (reading fontconfig's
// configuration files and caches is the largest single piece of a Qt
// start-up) and decoding the pictures of the program's icon. On any machine
// with a second core this costs the main thread no time, as long as it is
// begun first thing. Where no thread can be had, the main thread does the
// same work itself when it needs it.

#include "ui/window/program_icon.h"

#include <future>
#include <thread>

namespace zefra::ui {

class StartUpPreload {
public:
    StartUpPreload();
    ~StartUpPreload();
    StartUpPreload(const StartUpPreload &) = delete;
    StartUpPreload &operator=(const StartUpPreload &) = delete;

    // The icon waits for the application: Qt's image readers are only
    // meant to be used once it exists.
    void applicationCreated();

    // Returns once the configuration is loaded: called before the first font
    // is looked up, so that the main thread never loads a second one.
    void waitForFontConfig();

    // Waits for the decoded pictures; empty after the first call.
    ProgramIconPictures takeIconPictures();

private:
    std::promise<void> applicationCreated_;
    std::future<void> fontConfigLoaded_;
    std::future<ProgramIconPictures> iconPictures_;
    bool applicationSignalled_ = false;
    std::jthread worker_;
};

} // namespace zefra::ui
