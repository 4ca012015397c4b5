#include "frontends/qt/StartUpSteps.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QImage>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

namespace qt {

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

void LoadImageFormatPlugins()
{
    // A picture of unnamed format makes the reader ask every plugin whether
    // it reads it; the plugins it loads stay loaded for the style's picture.
    QByteArray picture;
    QBuffer written(&picture);
    written.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_ARGB32).save(&written, "PNG");
    QBuffer source(&picture);
    source.open(QIODevice::ReadOnly);
    QImageReader(&source).read();
}

} // namespace qt
