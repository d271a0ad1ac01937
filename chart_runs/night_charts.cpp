#include "chart_runs/night_charts.hpp"

#include <optional>
#include <string>

namespace zenovar {

namespace {

// What an object list gave the chart, record by record, as the reader converted it.
struct KeptObject {
    float rightAscension, declination, markClass;
};

}  // namespace

struct KeptObjectLists::Lists {
    std::optional<std::vector<KeptObject>> catalogue;
    std::optional<std::vector<KeptObject>> user;
};

KeptObjectLists::KeptObjectLists() : lists_(std::make_unique<Lists>()) {}

KeptObjectLists::~KeptObjectLists() = default;

void KeptObjectLists::plot(Program& program, const std::string& fileName, ObjectListMode mode,
                           const PlaceOperation& place) {
    std::optional<std::vector<KeptObject>>& kept = mode == ObjectListMode::Catalogue ? lists_->catalogue : lists_->user;
    if (kept) {
        for (const KeptObject& object : *kept) {
            program.current.rightAscension = object.rightAscension;
            program.current.declination = object.declination;
            program.current.markClass = object.markClass;
            place(program.current);
        }
        return;
    }
    std::vector<KeptObject> read;
    PlotObjectList(program.files, fileName, mode, program.current, [&read, &place](CurrentObject& object) {
        read.push_back({object.rightAscension, object.declination, object.markClass});
        place(object);
    });
    kept = std::move(read);
}

NightCharts::NightCharts(std::vector<ObservingParameters> frames) : frames_(std::move(frames)) {}

NightCharts::~NightCharts() = default;

HeadlessChart& NightCharts::draw(std::size_t k) {
    chart_.reset();
    chart_ = std::make_unique<HeadlessChart>(
        frames_.at(k), [this](Program& program, const std::string& fileName, ObjectListMode mode,
                              const PlaceOperation& place) { kept_.plot(program, fileName, mode, place); });
    return *chart_;
}

}  // namespace zenovar
