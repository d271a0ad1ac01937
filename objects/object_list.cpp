/*
 * Opens an object list and reads it on the calling thread, in two steps that the threaded reading
 * shares, so both report a missing or refused file alike.
 */
#include "objects/object_list.hpp"

#include "common/fault.hpp"
#include "objects/list_records.hpp"
#include "objects/locations.hpp"

namespace zenovar {

namespace object_list_reading {

// Raising a fault throws, so a caller never receives a file whose status is NotFound or Refused.
OpenedFile OpenList(const Files& files, const std::string& fileName) {
    OpenedFile opened = files.openForReading(fileName);
    if (opened.status == OpenStatus::NotFound)
        RaiseFault("File not found", {modules::ObjectList, object_list_steps::OpenNotFound});
    if (opened.status == OpenStatus::Refused)
        RaiseFault(opened.message, {modules::ObjectList, object_list_steps::OpenRefused});
    return opened;
}

// Reading starts where `file` stands, so the threaded reading falls back to this only before
// taking any bytes.
void ReadInOnePass(InputFile& file, ObjectListMode mode, CurrentObject& current, const PlaceOperation& place) {
    NumberReader<InputFile> numbers(file);
    ReadRecordsToEnd(numbers, mode, current, place);
}

}  // namespace object_list_reading

using namespace object_list_reading;

void PlotObjectList(const Files& files, const std::string& fileName, ObjectListMode mode,
                    CurrentObject& current, const PlaceOperation& place) {
    // This local holds the file through the pass; a fault thrown while reading closes it as the
    // stack unwinds.
    OpenedFile opened = OpenList(files, fileName);
    ReadInOnePass(opened.file, mode, current, place);
}

}  // namespace zenovar
