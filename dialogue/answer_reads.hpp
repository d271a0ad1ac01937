#pragma once
// The dialogue's two reads: a line that must be one number, and a line that must be one text.
#include <string>
#include <string_view>

#include "platform/text_console.hpp"

namespace zenovar {

// Asks until the line converts: "?Redo from start" for anything that is not one number,
// "Overflow" first for a number beyond the range. An empty line is 0.
float ReadNumber(TextConsole& console);

// Asks until the line is one text; the prompt is written again before each fresh "? ".
std::string ReadText(TextConsole& console, std::string_view prompt = {});

}  // namespace zenovar
