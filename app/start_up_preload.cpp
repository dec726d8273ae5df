// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace zefra::ui {

StartUpPreload::StartUpPreload() {
    std::promise<void> fontConfigLoaded;
    std::promise<ProgramIconPictures> iconPictures;
    fontConfigLoaded_ = fontConfigLoaded.get_future();
    iconPictures_ = iconPictures.get_future();
    try {
        worker_ =
            std::jthread([fontConfig = std::move(fontConfigLoaded), icon = std::move(iconPictures),
                          application = applicationCreated_.get_future()]() mutable {
                FcInit();
                fontConfig.set_value();
                application.wait();
                icon.set_value(decodeProgramIconPictures());
            });
    } catch (const std::system_error &) {
        // No thread to be had (EAGAIN, as under ulimit -u): start-up goes on
        // without it, and Qt loads the configuration and decodes the icon on
        // the main thread when it first needs them.
        fontConfigLoaded_ = {};
        iconPictures_ = {};
    }
}

StartUpPreload::~StartUpPreload() {
    // The worker must not wait for an application that never comes.
    applicationCreated();
}

void StartUpPreload::applicationCreated() {
    if (!applicationSignalled_) {
        applicationSignalled_ = true;
        applicationCreated_.set_value();
    }
}

void StartUpPreload::waitForFontConfig() {
    if (fontConfigLoaded_.valid()) {
        fontConfigLoaded_.get();
    }
}

ProgramIconPictures StartUpPreload::takeIconPictures() {
    return iconPictures_.valid() ? iconPictures_.get() : ProgramIconPictures{};
}

} // namespace zefra::ui
