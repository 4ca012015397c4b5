/*
 * Decides from environment variables which display server to probe, then tries an X connection or
 * looks for a Wayland socket.
 */
#include "frontends/qt/DisplayProbe.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <xcb/xcb.h>

namespace qt {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool XServerAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error state tells the outcome and the
    // disconnect is needed either way.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool WaylandSocketExists()
{
    // A relative name such as wayland-0 is looked up under XDG_RUNTIME_DIR; an absolute path
    // stands alone.
    const std::filesystem::path socket = Environment("WAYLAND_DISPLAY");
    if (socket.is_absolute())
        return std::filesystem::exists(socket);
    const std::string runtimeFolder = Environment("XDG_RUNTIME_DIR");
    return !runtimeFolder.empty() && std::filesystem::exists(std::filesystem::path(runtimeFolder) / socket);
}

} // namespace

bool DisplayCanBeOpened()
{
    const std::string platform = Environment("QT_QPA_PLATFORM");
    if (platform.empty() || platform.starts_with("xcb")) {
        if (!Environment("DISPLAY").empty())
            return XServerAnswers();
        // Wayland is tried only when no platform was named; an explicit xcb without DISPLAY fails.
        return platform.empty() && !Environment("WAYLAND_DISPLAY").empty() && WaylandSocketExists();
    }
    if (platform.starts_with("wayland"))
        return !Environment("WAYLAND_DISPLAY").empty() && WaylandSocketExists();
    return true;
}

} // namespace qt
