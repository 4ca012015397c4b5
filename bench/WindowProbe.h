#pragma once

// What the window probes share: an X connection that sees top-level windows
// being mapped, the program started under watch, and the time since.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace window_probe {

using Clock = std::chrono::steady_clock;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// A connection to DISPLAY that is told of the root window's map
// notifications: a client's top-level window reaches the screen with one (no
// window manager redirects it under Xvfb); null when there is none.
inline Connection WatchTopLevelMaps(const char* probe)
{
    Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) == 0) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
        const Owned<xcb_generic_error_t> error(xcb_request_check(connection.get(), cookie), &std::free);
        if (error == nullptr)
            return connection;
    }
    std::fprintf(stderr, "%s: no X display to watch\n", probe);
    return nullptr;
}

// Starts argv[0] with the arguments that follow it.
inline pid_t StartProgram(char** argv, const char* probe)
{
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv);
        std::fprintf(stderr, "%s: cannot start %s\n", probe, argv[0]);
        _exit(127);
    }
    return child;
}

inline long long MicrosecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

} // namespace window_probe
