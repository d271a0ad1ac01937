#pragma once
// The records of an object list: five numbers read whole, and how each mode converts them into
// the object placed; the reading in one pass.
#include <string>

#include "common/records.hpp"
#include "objects/list_format.hpp"
#include "objects/number_reader.hpp"
#include "objects/object_list.hpp"
#include "platform/files.hpp"

namespace zenovar::object_list_reading {

using list_format::EndRecordHours;

// The numbers of one record, in the order they stand.
struct ObjectRecord {
    float raHours = 0.0f;
    float raMinutes = 0.0f;
    float decDegrees = 0.0f;
    float decMinutes = 0.0f;
    float classField = 0.0f;
};
static_assert(sizeof(ObjectRecord) == list_format::NumbersPerRecord * sizeof(float));

// Catalogue records give hours and minutes, degrees and minutes, and the class less one. The
// minutes of a declination of 0 degrees count to the south.
inline void SetFromCatalogueRecord(const ObjectRecord& record, CurrentObject& current) {
    current.rightAscension = record.raHours + record.raMinutes / 60.0f;
    current.declination = record.decDegrees > 0.0f ? record.decDegrees + record.decMinutes / 60.0f
                                                   : record.decDegrees - record.decMinutes / 60.0f;
    current.markClass = record.classField + 1.0f;
}

// User records give decimal hours and degrees and the class itself; the minutes are ignored.
inline void SetFromUserRecord(const ObjectRecord& record, CurrentObject& current) {
    current.rightAscension = record.raHours;
    current.declination = record.decDegrees;
    current.markClass = record.classField;
}

// A record is read whole before its first number is tested.
template <class Source>
ObjectRecord ReadRecord(NumberReader<Source>& numbers) {
    ObjectRecord record;
    record.raHours = numbers.next();
    record.raMinutes = numbers.next();
    record.decDegrees = numbers.next();
    record.decMinutes = numbers.next();
    record.classField = numbers.next();
    return record;
}

inline void SetFromRecord(const ObjectRecord& record, ObjectListMode mode, CurrentObject& current) {
    if (mode == ObjectListMode::Catalogue) SetFromCatalogueRecord(record, current);
    else SetFromUserRecord(record, current);
}

// Record after record to the end record, each placed the moment it is read.
template <class Source>
void ReadRecordsToEnd(NumberReader<Source>& numbers, ObjectListMode mode, CurrentObject& current,
                      const PlaceOperation& place) {
    for (;;) {
        const ObjectRecord record = ReadRecord(numbers);
        if (record.raHours == EndRecordHours) return;
        SetFromRecord(record, mode, current);
        place(current);
    }
}

// The named file opened, or the fault of a missing or refused one raised.
OpenedFile OpenList(const Files& files, const std::string& fileName);

// The whole file read so, in one pass.
void ReadInOnePass(InputFile& file, ObjectListMode mode, CurrentObject& current, const PlaceOperation& place);

}  // namespace zenovar::object_list_reading
