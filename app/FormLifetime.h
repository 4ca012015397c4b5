#pragma once

#include <functional>

namespace app {

class TMainForm;

// The main form's life as every front end runs it: FormCreate, then the
// front end's event loop, which dispatches the messages the form posted
// once it runs, then FormDestroy. Each step runs as an event handler
// through runHandler, so an error in it is shown and the program goes on
// (after an error in FormCreate the window opens anyway).
using HandlerRunner = std::function<void(const std::function<void()>& handler)>;
using EventLoop = std::function<int(const std::function<void()>& dispatchPostedMessages)>;

// Returns the event loop's status. dispatchPostedMessages stops early once
// ending() says the program is ending.
int RunFormLifetime(TMainForm& form, const HandlerRunner& runHandler, const std::function<bool()>& ending,
                    const EventLoop& eventLoop);

} // namespace app
