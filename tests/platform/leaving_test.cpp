#include "platform/leaving.hpp"

#include <gtest/gtest.h>

namespace zenovar {
namespace {

// The one report of the unforeseen, as the user's documentation gives it: an empty line, the
// text with its address in the main menu's module, then an empty line.
TEST(InternalErrorReport, IsTheFaultReportFormAtTheMenusLastStep) {
    EXPECT_EQ(InternalErrorReport(), "\nInternal Error at address 0103:FFFF\n\n");
}

}  // namespace
}  // namespace zenovar
