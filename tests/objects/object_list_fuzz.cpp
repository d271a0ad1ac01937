// libFuzzer entry for the object list reader (tools/fuzz builds and runs it).
#include <cstdio>
#include <cstdlib>

#include "tests/objects/object_list_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (!zenovar::fuzzing::CheckObjectList(data, size, why)) {
        std::fprintf(stderr, "object list property failed: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
