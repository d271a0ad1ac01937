/*
 * Escapes text in one pass over its bytes, trying the named escapes before the general hexadecimal
 * one.
 */
#include "common/message_text.hpp"

#include <cstdio>

namespace zenovar {

std::string EscapedForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, byte 0xe9 would otherwise widen to a negative int and print as
        // ffffffe9 instead of e9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zenovar
