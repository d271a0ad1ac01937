#include "objects/object_list.hpp"

#include "objects/number_reader.hpp"

namespace zenovar {

using namespace object_list_reading;

void PlotObjectList(const Files& files, const std::string& fileName, ObjectListMode mode,
                    CurrentObject& current, const PlaceOperation& place) {
    OpenedFile opened = OpenList(files, fileName);
    ReadInOnePass(opened.file, mode, current, place);
}

}  // namespace zenovar
