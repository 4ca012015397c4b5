#pragma once

#include <QWidget>

namespace qt {

// A panel drawn with an outer and an optional inner bevel, each raised or lowered.
class BevelPanel : public QWidget {
public:
    enum class Bevel { None, Raised, Lowered };

    BevelPanel(Bevel outer, Bevel inner, QWidget* parent);

    // Width of the border the bevels take, in pixels.
    int BorderWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
};

} // namespace qt
