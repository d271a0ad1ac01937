#pragma once
// One run of the object list reader on arbitrary bytes, with what must hold for any input: it
// ends (the reader takes at least one byte per number), it either reaches an end record or
// stops with one of the format's faults, both modes read the same stream of records, and bytes
// after an end record change nothing. Shared by the libFuzzer target and the bounded test.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/fault.hpp"
#include "objects/object_list.hpp"

namespace zenovar::fuzzing {

struct ListRun {
    std::size_t placed = 0;
    std::string fault;
};

inline std::string ScratchFileName() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/zenovar_fuzz_" +
           std::to_string(::getpid()) + ".dat";
}

inline ListRun ReadBytes(const std::string& bytes, ObjectListMode mode) {
    const std::string name = ScratchFileName();
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ListRun run;
    CurrentObject current;
    const Files files{std::vector<std::string>{}};
    try {
        PlotObjectList(files, name, mode, current, [&](CurrentObject&) { ++run.placed; });
    } catch (const FatalFault& fault) {
        run.fault = fault.what();
    }
    std::remove(name.c_str());
    return run;
}

// Returns false, with a reason, when a property fails.
inline bool CheckObjectList(const std::uint8_t* data, std::size_t size, std::string& why) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ListRun catalogue = ReadBytes(bytes, ObjectListMode::Catalogue);
    const ListRun user = ReadBytes(bytes, ObjectListMode::User);
    if (catalogue.placed != user.placed || catalogue.fault != user.fault) {
        why = "the two modes read different records";
        return false;
    }
    if (!catalogue.fault.empty() && catalogue.fault != "Input past end" && catalogue.fault != "Overflow") {
        why = "unexpected fault: " + catalogue.fault;
        return false;
    }
    // Every record takes five numbers and every number at least one byte.
    if (catalogue.placed * 5 > size) {
        why = "more records than the bytes can hold";
        return false;
    }
    if (catalogue.fault.empty()) {
        // A line end first: the end record's last number may run to the end of the file.
        const ListRun longer = ReadBytes(bytes + "\r\n1e99,\x1a,&H\r\n", ObjectListMode::User);
        if (longer.placed != user.placed || !longer.fault.empty()) {
            why = "bytes after the end record were read";
            return false;
        }
    }
    return true;
}

}  // namespace zenovar::fuzzing
