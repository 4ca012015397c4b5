#pragma once

#include <QButtonGroup>
#include <QGroupBox>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace qt {

// A captioned one-column list of radio buttons. The list scrolls when its
// items do not fit the group's height.
class RadioGroupWidget : public QGroupBox {
public:
    explicit RadioGroupWidget(QWidget* parent);

    // Rebuilds the buttons when the items differ from those shown.
    void ShowItems(const std::vector<std::string>& items);
    // Checks the button at index, or none for an index outside the items; raises no click.
    void ShowItemIndex(int index);
    // The item buttons in order.
    QList<QAbstractButton*> Buttons() const { return buttons_.buttons(); }

    // Told the index of a button the user selects.
    std::function<void(int index)> onUserSelected;
    // Told when the item buttons were made anew.
    std::function<void()> onItemsRebuilt;

private:
    // The group is one stop in the tab order: the checked button, or the first when none is.
    void LetTabReachOnly(QAbstractButton* target);

    QScrollArea* scrollArea_;
    QWidget* list_;
    QVBoxLayout* layout_;
    QButtonGroup buttons_;
    std::vector<std::string> items_;
};

} // namespace qt
