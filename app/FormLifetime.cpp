/*
 * Takes the form from creation to destruction, with each handler run through runHandler.
 */
#include "app/FormLifetime.h"

#include "app/MainUnit.h"

namespace app {

int RunFormLifetime(TMainForm& form, const HandlerRunner& runHandler, const std::function<bool()>& ending,
                    const EventLoop& eventLoop)
{
    runHandler([&form] { form.FormCreate(); });
    const int status = eventLoop([&] {
        unsigned message = 0;
        // ending() is asked first, so a message is not taken and lost when the program ends.
        while (!ending() && form.TakePostedMessage(message))
            runHandler([&form, message] { form.DispatchMessage(message); });
    });
    runHandler([&form] { form.FormDestroy(); });
    return status;
}

} // namespace app
