// Starts a program that fills a text pane of its window and ends by itself
// (a batch run), and reports, in microseconds after the start, when its
// first top-level window was mapped on the X display named by DISPLAY, when
// the first line of text showed in the pane, and when the program ended:
//
//   window_first_line_probe X Y WIDTH HEIGHT <program> [arguments...]
//   -> "<mapped> <first line> <ended>"
//
// X, Y, WIDTH and HEIGHT place the pane in the window. The pane counts as
// painted empty once its top rows all show the colour of a point near its
// bottom, and that is not the black of the empty screen (run the server with
// a black root window, Xvfb -br); and as showing a line once, after that,
// more than a few pixels of its top rows differ from that colour. The pane
// is read every 20 ms, so the figure is late by up to that much. With
// PROBE_PICTURE=FILE in the environment, the window as it was when the line
// was seen is written to FILE (a binary PPM), to look at.

#include "WindowProbe.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace window_probe;

struct Rectangle {
    int x, y, width, height;
};

// Inside the pane's frame, the top rows where the first line goes.
constexpr int kFrame = 4;
constexpr int kLineRows = 14;
constexpr int kScrollBar = 20;
constexpr int kTextPixels = 20;

// The pixels of a part of the window, row by row; none once the window is gone.
std::optional<std::vector<std::uint32_t>> Pixels(xcb_connection_t* connection, xcb_window_t window,
                                                 const Rectangle& part)
{
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(part.x),
                      static_cast<std::int16_t>(part.y), static_cast<std::uint16_t>(part.width),
                      static_cast<std::uint16_t>(part.height), ~0U);
    const Owned<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    const std::size_t count = static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height);
    if (reply == nullptr || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < 4 * count)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = (static_cast<std::uint32_t>(data[4 * i + 2]) << 16 | data[4 * i + 1] << 8 | data[4 * i]);
    return pixels;
}

// Writes the whole window as a binary PPM.
void WritePicture(xcb_connection_t* connection, xcb_window_t window, const char* file)
{
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (geometry == nullptr)
        return;
    const auto pixels = Pixels(connection, window, {0, 0, geometry->width, geometry->height});
    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr || !pixels)
        return;
    std::fprintf(out, "P6\n%d %d\n255\n", geometry->width, geometry->height);
    for (const std::uint32_t pixel : *pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: window_first_line_probe X Y WIDTH HEIGHT <program> [arguments...]\n");
        return 2;
    }
    const Rectangle pane{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    // Clear of the scroll bars at the right and at the bottom.
    const Rectangle top{pane.x + kFrame, pane.y + kFrame, pane.width - 2 * kFrame - kScrollBar, kLineRows};
    const Rectangle corner{pane.x + pane.width / 2, pane.y + pane.height - kFrame - kScrollBar - 1, 1, 1};
    const Connection connection = WatchTopLevelMaps("window_first_line_probe");
    if (connection == nullptr)
        return 1;
    const Clock::time_point start = Clock::now();
    const pid_t child = StartProgram(argv + 5, "window_first_line_probe");
    long long mappedAt = -1;
    long long lineAt = -1;
    xcb_window_t window = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection.get())) {
        const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
        window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (mapped)
            break;
    }
    if (window != 0) {
        mappedAt = MicrosecondsSince(start);
        std::optional<std::uint32_t> empty;
        bool seenEmpty = false;
        while (waitpid(child, nullptr, WNOHANG) == 0) {
            const auto colour = Pixels(connection.get(), window, corner);
            if (!empty && colour && (*colour)[0] != 0)
                empty = (*colour)[0];
            const auto pixels = Pixels(connection.get(), window, top);
            if (empty && pixels) {
                int text = 0;
                for (const std::uint32_t pixel : *pixels)
                    text += pixel != *empty;
                seenEmpty = seenEmpty || text == 0;
                if (seenEmpty && text > kTextPixels) {
                    lineAt = MicrosecondsSince(start);
                    if (const char* picture = std::getenv("PROBE_PICTURE"))
                        WritePicture(connection.get(), window, picture);
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::printf("%lld %lld %lld\n", mappedAt, lineAt, MicrosecondsSince(start));
    return lineAt >= 0 ? 0 : 1;
}
