// The interactive planetarium in a web page: the same program as in the terminal, its screen
// on the page's canvas, run again each time the user asks after it has ended.
#include <emscripten.h>

#include <cstddef>
#include <string_view>

#include "app/night_web.hpp"
#include "dialogue/program_loop.hpp"
#include "web/browser_session.hpp"
#include "web/upload_names.hpp"

// The page asks before it puts a user's file into the program's folder.
extern "C" EMSCRIPTEN_KEEPALIVE int zenovar_upload_name_accepted(const char* name, int bytes) {
    return zenovar::IsUploadName(std::string_view(name, static_cast<std::size_t>(bytes))) ? 1 : 0;
}

int main() {
    using namespace zenovar;
    // One printer for the page's whole life, so its count goes on across runs as the file does.
    BrowserPrinter printer;
    for (;;) {
        Display display;
        BrowserSession session(display);
        Program program(Platform{display, session, session, session, printer});
        const PageNight night(program);  // the page's #play-night plays this run's charts
        const int status = RunAndReport(program);
        session.finish(status);
    }
}
