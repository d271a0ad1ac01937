// Which names an uploaded file may take in the program's folder.
#include <gtest/gtest.h>

#include <string>

#include "web/upload_names.hpp"

namespace zenovar {
namespace {

TEST(UploadNames, PlainNamesOfTheFolderAndNothingElse) {
    struct Case {
        std::string name;
        bool accepted;
    } cases[] = {
        {"MYSTARS.DAT", true},
        {"my stars.txt", true},
        {"zenovar.dat", true},
        {"ZENOVAR.DAT", true},  // the user's own catalogue in place of the shipped one
        {"..hidden", true},
        {"\xC3\xA9toiles.dat", true},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../ZENOVAR.DAT", false},
        {"/dev/tty", false},
        {"a/b", false},
        {std::string("STARS\0.DAT", 10), false},
        {"ZENOVAR.PRN", false},  // the printer's file
        {"zenovar.prn", true},   // another file: names are told apart by case, as on the page's system
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsUploadName(c.name), c.accepted);
    }
}

}  // namespace
}  // namespace zenovar
