#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace report {

// The kinds of file the report's charts are drawn into, told by the name's extension in any case.
enum class ChartFormat { Unknown, Png, Svg };

inline ChartFormat ChartFormatOf(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || fileName.find('/', dot) != std::string_view::npos)
        return ChartFormat::Unknown;
    std::string extension(fileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "png" ? ChartFormat::Png : extension == "svg" ? ChartFormat::Svg : ChartFormat::Unknown;
}

} // namespace report
