/*
 * Turns a code location into text, throws it with a message, or writes both as the closing report.
 */
#include "common/fault.hpp"

#include <cstdio>

namespace zenovar {

std::string CodeLocationText(CodeLocation where) {
    // Each 16-bit half prints as exactly four digits, so nine characters and the terminator fit.
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(where.module),
                  static_cast<unsigned>(where.step));
    return text;
}

void RaiseFault(const std::string& message, CodeLocation where) { throw FatalFault(message, where); }

void WriteStopReport(LineSink& line, const std::string& message, CodeLocation where) {
    line.lineEnd();
    line.write(message + " at address " + CodeLocationText(where));
    line.lineEnd();
    line.lineEnd();
}

}  // namespace zenovar
