#pragma once

#include "ui/Color.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class ControlKind { Panel, SpeedButton, Label, Edit, Button, CloseButton, CheckBox, RadioGroup, RichEdit };

// Left, top and size in pixels, relative to the parent's client area.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

// What every control of the window model has. Front ends read these
// settings to build and refresh their widgets; handlers change them.
class Control {
public:
    Control(ControlKind kind, std::string name, Bounds bounds, Control* parent = nullptr)
        : kind(kind), name(std::move(name)), bounds(bounds), parent(parent) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlKind kind;
    const std::string name;
    const Bounds bounds;
    Control* const parent;
    std::string hint;
    bool visible = true;
    bool tabStop = true;
    Color color = colors::ButtonFace;
    Color fontColor = colors::WindowText;

    // The click event; front ends raise it through Click().
    std::function<void()> onClick;
    void Click()
    {
        if (onClick)
            onClick();
    }
};

class Panel : public Control {
public:
    Panel(std::string name, Bounds bounds) : Control(ControlKind::Panel, std::move(name), bounds) { tabStop = false; }
};

class Label : public Control {
public:
    Label(std::string name, Bounds bounds, std::string caption)
        : Control(ControlKind::Label, std::move(name), bounds), caption(std::move(caption)) { tabStop = false; }
    std::string caption;
};

// The caption a command button shows while its command runs.
inline constexpr char kRunningCaption[] = "Running";

// A button's caption. A native button redraws itself the moment its text
// changes, even in the middle of a command that repaints nothing else, so
// setting the caption tells onChange at once.
class ButtonCaption {
public:
    explicit ButtonCaption(std::string text) : text_(std::move(text)) {}
    ButtonCaption(const ButtonCaption&) = delete;
    ButtonCaption& operator=(const ButtonCaption&) = delete;

    ButtonCaption& operator=(std::string text)
    {
        text_ = std::move(text);
        if (onChange)
            onChange();
        return *this;
    }
    const std::string& Text() const { return text_; }
    operator const std::string&() const { return text_; }
    friend bool operator==(const ButtonCaption& caption, std::string_view text) { return caption.text_ == text; }
    friend std::ostream& operator<<(std::ostream& out, const ButtonCaption& caption) { return out << caption.text_; }

    std::function<void()> onChange;

private:
    std::string text_;
};

class Button : public Control {
public:
    Button(ControlKind kind, std::string name, Bounds bounds, std::string caption, Control* parent = nullptr)
        : Control(kind, std::move(name), bounds, parent), caption(std::move(caption)) {}
    ButtonCaption caption;
};

class Edit : public Control {
public:
    Edit(std::string name, Bounds bounds) : Control(ControlKind::Edit, std::move(name), bounds) { color = colors::Window; }
    std::string text;
    bool readOnly = false;
    // The selected range, in characters.
    int selectionStart = 0;
    int selectionLength = 0;
    void SelectAll()
    {
        selectionStart = 0;
        selectionLength = static_cast<int>(text.size());
    }
    std::string SelectedText() const { return text.substr(static_cast<std::size_t>(selectionStart), static_cast<std::size_t>(selectionLength)); }
};

class CheckBox : public Control {
public:
    CheckBox(std::string name, Bounds bounds, std::string caption)
        : Control(ControlKind::CheckBox, std::move(name), bounds), caption(std::move(caption)) {}
    std::string caption;
    bool checked = false;
};

// A one-column list of radio buttons. Selecting an index raises the click
// only when the index changes.
class RadioGroup : public Control {
public:
    RadioGroup(std::string name, Bounds bounds, std::string caption)
        : Control(ControlKind::RadioGroup, std::move(name), bounds), caption(std::move(caption)) {}
    std::string caption;
    std::vector<std::string> items;

    int ItemIndex() const { return itemIndex_; }
    // The selection the window was designed with; raises no click.
    void LoadDesignTimeIndex(int index) { itemIndex_ = index; }
    void SetItemIndex(int index)
    {
        if (index == itemIndex_)
            return;
        itemIndex_ = index;
        Click();
    }
    // The item text at the selected index, empty when nothing is selected.
    std::string SelectedItem() const
    {
        if (itemIndex_ < 0 || itemIndex_ >= static_cast<int>(items.size()))
            return {};
        return items[static_cast<std::size_t>(itemIndex_)];
    }

private:
    int itemIndex_ = -1;
};

} // namespace ui
