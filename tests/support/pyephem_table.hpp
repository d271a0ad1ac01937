#pragma once
// The rows of the table of PyEphem's places (tests/real_sky/make_pyephem_table.py wrote it):
// one a body or a J2000 star, at one instant and place of a numbered case.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zenovar::testing {

struct PyEphemRow {
    int caseNumber = 0, year = 0, month = 0, day = 0;
    // The instant's hour and the place as the table writes them, for a command line.
    std::string hourText, westLongitudeText, latitudeText;
    double hour = 0.0, westLongitude = 0.0, latitude = 0.0, deltaT = 0.0;
    std::string body;
    double rightAscension = 0.0, declination = 0.0, azimuth = 0.0, airlessAltitude = 0.0, altitude = 0.0;
    bool star = false;
    double j2000RightAscension = 0.0, j2000Declination = 0.0;
};

// Every row of the table in `file`, its comments and its heading passed over; a row of other
// than 16 fields is a failure of the test.
inline std::vector<PyEphemRow> ReadPyEphemTable(const std::string& file) {
    std::ifstream in(file);
    std::vector<PyEphemRow> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, ',')) fields.push_back(field);
        // A body's row ends in two empty fields, which the split does not keep.
        while (fields.size() < 16) fields.emplace_back();
        if (fields.size() != 16) ADD_FAILURE() << "row of " << fields.size() << " fields: " << line;
        if (fields.size() != 16) continue;
        PyEphemRow row;
        row.caseNumber = std::stoi(fields[0]);
        row.year = std::stoi(fields[1]);
        row.month = std::stoi(fields[2]);
        row.day = std::stoi(fields[3]);
        row.hourText = fields[4];
        row.westLongitudeText = fields[5];
        row.latitudeText = fields[6];
        row.hour = std::stod(fields[4]);
        row.westLongitude = std::stod(fields[5]);
        row.latitude = std::stod(fields[6]);
        row.deltaT = std::stod(fields[7]);
        row.body = fields[8];
        row.rightAscension = std::stod(fields[9]);
        row.declination = std::stod(fields[10]);
        row.azimuth = std::stod(fields[11]);
        row.airlessAltitude = std::stod(fields[12]);
        row.altitude = std::stod(fields[13]);
        row.star = !fields[14].empty();
        if (row.star) {
            row.j2000RightAscension = std::stod(fields[14]);
            row.j2000Declination = std::stod(fields[15]);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace zenovar::testing
