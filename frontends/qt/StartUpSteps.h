#pragma once

#include <thread>

namespace qt {

// A step of opening the window that needs no window, run on a thread of its
// own from construction on so that it overlaps the steps that do. Wait()
// before the step's result is needed; destruction waits too.
class BackgroundStep {
public:
    explicit BackgroundStep(void (*step)());
    ~BackgroundStep();
    BackgroundStep(const BackgroundStep&) = delete;
    BackgroundStep& operator=(const BackgroundStep&) = delete;

    void Wait();

private:
    std::thread thread_;
};

// Reads the system's font configuration, which the window needs before it
// can measure any text: the longest single step of opening it.
void ReadFontConfiguration();

// Connects to the session bus. The first text set on a widget brings up the
// accessibility bridge, which waits for this connection (or for the attempt
// to start a bus to fail). Needs the application object.
void ConnectToSessionBus();

// Loads the image format plugins. The style reads a picture from file for
// the first group box it paints, and the reader first loads every plugin to
// ask whether it reads that file. Needs the application object.
void LoadImageFormatPlugins();

} // namespace qt
