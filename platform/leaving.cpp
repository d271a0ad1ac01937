#include "platform/leaving.hpp"

#include "common/line_sink.hpp"

namespace zenovar {

namespace {

// Lines gathered into one text.
class TextLines : public LineSink {
public:
    int column() const override { return column_; }
    void write(std::string_view text) override {
        text_ += text;
        column_ += static_cast<int>(text.size());
    }
    void lineEnd() override {
        text_ += '\n';
        column_ = 0;
    }
    std::string text() && { return std::move(text_); }

private:
    std::string text_;
    int column_ = 0;
};

}  // namespace

std::string InternalErrorReport() {
    TextLines lines;
    WriteStopReport(lines, std::string(InternalErrorText), InternalErrorLocation);
    return std::move(lines).text();
}

}  // namespace zenovar
