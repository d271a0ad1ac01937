#pragma once
// The dialogue's two reads: a line that must be one number, and a line that must be one text.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_console.hpp"

namespace zenovar {

// Asks until the line converts: "?Redo from start" for anything that is not one number,
// "Overflow" first for a number beyond the range. An empty line is 0. A `given` answer is
// the first line, typed ahead; a line asked again after it is the person's.
float ReadNumber(TextConsole& console, std::optional<std::string> given = {});

// Asks until the line is one text; the prompt is written again before each fresh "? ".
std::string ReadText(TextConsole& console, std::string_view prompt = {}, std::optional<std::string> given = {});

}  // namespace zenovar
