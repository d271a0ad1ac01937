// Which names an uploaded file may take in the program's folder, and the reasons the page
// shows for the rest.
#include <gtest/gtest.h>

#include <string>

#include "web/upload_names.hpp"

namespace zenovar {
namespace {

TEST(UploadNames, NamesThePromptCanTypeAndNothingElse) {
    struct Case {
        std::string name;
        std::string_view reasonHas;  // empty: accepted
    } cases[] = {
        {"MYSTARS.DAT", ""},
        {"my stars.txt", ""},
        {"..hidden", ""},
        {"stars(2).dat", ""},
        {std::string(255, 'a'), ""},
        {std::string(256, 'a'), "longer than 255"},
        {"", "without a name"},
        {".", "folder"},
        {"..", "folder"},
        {"../ZENOVAR.DAT", "another folder"},
        {"/dev/tty", "another folder"},
        {"a/b", "another folder"},
        {std::string("STARS\0.DAT", 10), "plain ASCII"},
        {"\xC3\xA9toiles.dat", "plain ASCII"},
        {"tab\there.dat", "plain ASCII"},
        {"stars,2.dat", "comma"},
        {"\"stars\".dat", "quotation mark"},
        {" stars.dat", "blank"},
        {"stars.dat ", "blank"},
        {"ZENOVAR.PRN", "printer"},
        {"zenovar.prn", "printer"},  // the prompt finds files in any letter case
        // The shipped catalogue: an upload of that name would break every chart with stars.
        {"ZENOVAR.DAT", "catalogue"},
        {"Zenovar.dat", "catalogue"},
        {"ZENOVAR.DAT.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view reason = UploadNameRefusal(c.name);
        if (c.reasonHas.empty()) {
            EXPECT_EQ(reason, "");
        } else {
            EXPECT_NE(reason.find(c.reasonHas), std::string_view::npos) << reason;
        }
    }
}

}  // namespace
}  // namespace zenovar
