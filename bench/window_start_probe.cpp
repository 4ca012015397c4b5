// Starts a program and reports, in microseconds after the start, when its
// first top-level window was mapped on the X display named by DISPLAY and
// when its first picture reached that window, then ends the program:
//
//   window_start_probe <program> [arguments...]
//   -> "<mapped> <painted>"
//
// The start is taken right before the fork, so the figures hold everything
// the program does before its window shows: loading, initialisation,
// building and painting the window. The first picture is seen by reading one
// pixel of the window until it differs from what the window showed when it
// was mapped; run the server with a black root window (Xvfb -br) so that a
// window painted in any other colour is told apart from the empty screen.

#include "WindowProbe.h"

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace window_probe;

// The window's top left pixel as the screen shows it; nothing once the window is gone.
std::optional<std::uint32_t> CornerPixel(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 1, 1, ~0U);
    const Owned<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr || xcb_get_image_data_length(reply.get()) < 4)
        return std::nullopt;
    std::uint32_t pixel = 0;
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    for (int byte = 3; byte >= 0; --byte)
        pixel = pixel << 8 | data[byte];
    return pixel & 0xFFFFFFU;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_start_probe <program> [arguments...]\n");
        return 2;
    }
    const Connection connection = WatchTopLevelMaps("window_start_probe");
    if (connection == nullptr)
        return 1;
    const Clock::time_point start = Clock::now();
    const pid_t child = StartProgram(argv + 1, "window_start_probe");
    int status = 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection.get())) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (!mapped)
            continue;
        const long long mappedAt = MicrosecondsSince(start);
        const std::optional<std::uint32_t> empty = CornerPixel(connection.get(), window);
        std::optional<std::uint32_t> shown = empty;
        while (shown && shown == empty && MicrosecondsSince(start) < 10'000'000) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            shown = CornerPixel(connection.get(), window);
        }
        if (shown && shown != empty) {
            std::printf("%lld %lld\n", mappedAt, MicrosecondsSince(start));
            status = 0;
        }
        break;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return status;
}
