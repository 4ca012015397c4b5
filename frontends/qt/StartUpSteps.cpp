#include "frontends/qt/StartUpSteps.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace qtfront {

BackgroundStep::BackgroundStep(void (*step)()) : thread_(step) {}

BackgroundStep::~BackgroundStep()
{
    Wait();
}

void BackgroundStep::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

void ReadFontConfiguration()
{
    // The toolkit's font database reads the configuration through the same
    // call, which returns at once once it has been read.
    FcInit();
}

void ConnectToSessionBus()
{
    // The connection is shared: the bridge's own request then finds it made.
    QDBusConnection::sessionBus();
}

} // namespace qtfront
