// The baseline for window_start_probe: the least a Qt 6 Widgets program does
// to show a window of the main window's client size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(847, 600);
    window.show();
    return QApplication::exec();
}
