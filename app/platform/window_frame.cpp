// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/window_frame.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace zefra::app {

namespace {

constexpr auto kAnswerWait = std::chrono::milliseconds(250);
constexpr auto kPollEvery = std::chrono::milliseconds(2);

template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit items of a property, empty when it is not set.
std::optional<std::vector<std::uint32_t>> property(xcb_connection_t *connection,
                                                   xcb_window_t window, xcb_atom_t name,
                                                   xcb_atom_t type, std::uint32_t items) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, type, 0, items), nullptr),
        &std::free);
    if (reply == nullptr || reply->type != type || reply->format != 32) {
        return std::nullopt;
    }
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values,
                                      values + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace

QMargins frameBeforeShow(QWidget &window) {
    // The offscreen platform answers for X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != u"xcb" || connection == nullptr) {
        return {};
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const auto features = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!features || std::ranges::find(*features, request) == features->end()) {
        return {};
    }

    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    do {
        // Left, right, top, bottom.
        if (const auto sides = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
            sides && sides->size() == 4) {
            // In the screen's pixels; the window's geometry is in its own.
            const auto side = [&window](std::uint32_t pixels) {
                return qRound(pixels / window.devicePixelRatioF());
            };
            return {side((*sides)[0]), side((*sides)[2]), side((*sides)[1]), side((*sides)[3])};
        }
        std::this_thread::sleep_for(kPollEvery);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

} // namespace zefra::app
