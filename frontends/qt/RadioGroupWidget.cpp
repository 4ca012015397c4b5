#include "frontends/qt/RadioGroupWidget.h"

#include "frontends/qt/WindowText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qt {
namespace {

// The height of one line of a caption in font, as a button measures it.
int CaptionLineHeight(const QStyle& style, const QFont& font)
{
    return style.itemTextRect(QFontMetrics(font), QRect(), Qt::TextShowMnemonic, false, QStringLiteral("X")).height();
}

// A name as a button's caption: an "&" is a letter of the name, not the
// mark of a keyboard shortcut.
QString CaptionOf(QString name)
{
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// An item of the list. Its width comes from the name's advance and its
// height from the line height its list measured once: the button's own hint
// lays the text out as a paragraph, which for a whole field of items is the
// largest part of the window's first layout. A name wider than the button
// ends in an ellipsis, and its tool tip then tells it whole.
class ItemButton : public QRadioButton {
public:
    ItemButton(const QString& name, int textHeight, QWidget* parent)
        : QRadioButton(CaptionOf(name), parent), name_(name), textHeight_(textHeight)
    {
        setAccessibleName(name);
        // A radio button never shrinks below its hint; an item may, down to its minimum.
        setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    }

    QSize sizeHint() const override
    {
        if (!hint_.isValid())
            hint_ = SizeFor(fontMetrics().horizontalAdvance(name_));
        return hint_;
    }

    // Room for the mark and an ellipsis: the list never grows wider than its
    // group to fit a long name.
    QSize minimumSizeHint() const override { return SizeFor(fontMetrics().horizontalAdvance(QChar(0x2026))); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            textHeight_ = CaptionLineHeight(*style(), font());
            hint_ = QSize();
            ShowNameInWidth();
        }
        QRadioButton::changeEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QRadioButton::resizeEvent(event);
        ShowNameInWidth();
    }

private:
    QSize SizeFor(int textWidth) const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(textWidth, textHeight_), this);
    }

    void ShowNameInWidth()
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        const int room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
        const QString shown = fontMetrics().elidedText(name_, Qt::ElideRight, room);
        const QString caption = CaptionOf(shown);
        if (text() != caption)
            setText(caption);
        const QString tip = shown == name_ ? QString() : Qt::convertFromPlainText(name_, Qt::WhiteSpaceNoWrap);
        if (toolTip() != tip)
            setToolTip(tip);
    }

    QString name_;
    int textHeight_;
    mutable QSize hint_;
};

} // namespace

RadioGroupWidget::RadioGroupWidget(QWidget* parent)
    : QGroupBox(parent), scrollArea_(new QScrollArea(this)), list_(new QWidget), layout_(new QVBoxLayout(list_))
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(2, 0, 0, 2);
    frame->addWidget(scrollArea_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(list_);
    scrollArea_->setBackgroundRole(QPalette::Window);
    layout_->setContentsMargins(4, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch();
    buttons_.setExclusive(true);
    connect(&buttons_, &QButtonGroup::idClicked, this, [this](int index) {
        if (onUserSelected)
            onUserSelected(index);
    });
}

void RadioGroupWidget::ShowItems(const std::vector<std::string>& items)
{
    if (items == items_)
        return;
    // Deleted later: the items may change inside a handler that one of them started.
    for (QAbstractButton* button : buttons_.buttons()) {
        buttons_.removeButton(button);
        layout_->removeWidget(button);
        button->hide();
        button->setObjectName(QString());
        button->deleteLater();
    }
    items_ = items;
    // One point below the window's font, so that the longest display name
    // fits beside the scroll bar in the group's fixed width.
    QFont itemFont = font();
    itemFont.setPointSizeF(itemFont.pointSizeF() - 1);
    list_->setFont(itemFont);
    const int textHeight = CaptionLineHeight(*style(), itemFont);
    for (std::size_t index = 0; index < items.size(); ++index) {
        auto* button = new ItemButton(WindowText(items[index]), textHeight, list_);
        button->setObjectName(objectName() + QStringLiteral("Item") + QString::number(index));
        buttons_.addButton(button, static_cast<int>(index));
        // Before the closing stretch.
        layout_->insertWidget(static_cast<int>(index), button);
    }
    LetTabReachOnly(buttons_.button(0));
    if (onItemsRebuilt)
        onItemsRebuilt();
}

void RadioGroupWidget::ShowItemIndex(int index)
{
    QAbstractButton* target = buttons_.button(index);
    if (target == buttons_.checkedButton())
        return;
    if (target == nullptr) {
        // An exclusive group cannot uncheck its last checked button.
        buttons_.setExclusive(false);
        buttons_.checkedButton()->setChecked(false);
        buttons_.setExclusive(true);
        LetTabReachOnly(buttons_.button(0));
        return;
    }
    target->setChecked(true);
    scrollArea_->ensureWidgetVisible(target, 0, 0);
    LetTabReachOnly(target);
}

void RadioGroupWidget::LetTabReachOnly(QAbstractButton* target)
{
    for (QAbstractButton* button : buttons_.buttons())
        button->setFocusPolicy(button == target ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace qt
