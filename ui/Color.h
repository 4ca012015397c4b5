#pragma once

#include <cstdint>

namespace ui {

// Colours the window uses: plain RGB values, or one of the desktop's own
// colours, which each front end resolves from its palette.
enum class SystemColor : std::uint8_t { None, ButtonFace, InfoBackground, InfoText, Window, WindowText };

struct Color {
    SystemColor system = SystemColor::None;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {SystemColor::None, r, g, b}; }
    static constexpr Color System(SystemColor color) { return {color, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color Blue = Color::Rgb(0, 0, 255);
inline constexpr Color Green = Color::Rgb(0, 128, 0);
inline constexpr Color Yellow = Color::Rgb(255, 255, 0);
inline constexpr Color Red = Color::Rgb(255, 0, 0);
inline constexpr Color InfoBackground = Color::System(SystemColor::InfoBackground);
inline constexpr Color InfoText = Color::System(SystemColor::InfoText);
inline constexpr Color ButtonFace = Color::System(SystemColor::ButtonFace);
inline constexpr Color Window = Color::System(SystemColor::Window);
inline constexpr Color WindowText = Color::System(SystemColor::WindowText);
} // namespace colors

} // namespace ui
