#pragma once
// Object list files: the star catalogue and users' own files, one text format of numbers taken
// five at a time, closed by an end record whose first number is 999. Each record is placed the
// moment it is read and then forgotten, so a file of any length is one pass in fixed memory.
#include <functional>
#include <string>

#include "astronomy/placing.hpp"
#include "common/records.hpp"
#include "platform/files.hpp"

namespace zenovar {

// The catalogue's records and a user's are converted differently.
enum class ObjectListMode { Catalogue, User };

// Opens fileName through files and reads it record by record up to its end record; each record
// is converted by mode into current's rightAscension, declination and markClass (the only
// fields written) and handed to place. A missing file, a file that ends before its end record
// and a number out of range end the program: each throws FatalFault, the file closed.
void PlotObjectList(const Files& files, const std::string& fileName, ObjectListMode mode,
                    CurrentObject& current, const PlaceOperation& place);

}  // namespace zenovar
