#include "terminal/chart_presenter.hpp"

#include <exception>

#include "terminal/chart_picture.hpp"
#include "terminal/symbol_chart.hpp"
#include "terminal/terminal_renderer.hpp"

namespace zenovar {
namespace {

class SymbolPresenter final : public ChartPresenter {
public:
    std::string show(const GraphicsScreen& chart, const ChartWindow& window) override {
        const CellArea area = SymbolChartArea(window.columns, window.rows, window.cellWidth, window.cellHeight);
        lastRow_ = area.rows;
        const SymbolCharacters characters = window.asciiOnly ? SymbolCharacters::Ascii : SymbolCharacters::Unicode;
        return RenderSymbolChart(BuildSymbolChart(chart, area, characters), window.ink);
    }
    std::string remove() override { return {}; }
    int lastRow() const override { return lastRow_; }

private:
    int lastRow_ = 0;
};

// The picture presenters share the sizing; where no picture fits (a cell size gone unknown)
// the symbol chart stands in.
class PicturePresenter : public ChartPresenter {
public:
    std::string show(const GraphicsScreen& chart, const ChartWindow& window) final {
        const bool limited = limitedBySixels();
        const PictureSize size = ChartPictureSize(window.columns, window.rows, window.cellWidth, window.cellHeight,
                                                  limited ? window.pictureMaxWidth : 0,
                                                  limited ? window.pictureMaxHeight : 0);
        std::string out = HideCursor;
        out += remove();
        std::string picture;
        if (!size.empty()) {
            try {
                picture = encode(ScaleChart(chart, size), window.ink);
            } catch (const std::exception&) {
                // No memory for it (or the encoder failed): the chart is still shown.
                picture.clear();
            }
        }
        if (picture.empty()) {
            symbolsShown_ = true;
            return out + symbols_.show(chart, window);
        }
        symbolsShown_ = false;
        lastRow_ = (size.height + window.cellHeight - 1) / window.cellHeight;
        out += ClearTerminalFor(window.ink);
        out += CursorTo(1, 1);
        out += picture;
        shown_ = true;
        return out;
    }
    std::string remove() override {
        const bool wasShown = shown_;
        shown_ = false;
        return wasShown ? removePicture() : std::string{};
    }
    int lastRow() const final { return symbolsShown_ ? symbols_.lastRow() : lastRow_; }

protected:
    virtual bool limitedBySixels() const { return false; }
    virtual std::string encode(const PackedPicture& picture, ChartInk ink) = 0;
    virtual std::string removePicture() { return {}; }

private:
    SymbolPresenter symbols_;
    bool symbolsShown_ = false;
    bool shown_ = false;
    int lastRow_ = 0;
};

class KittyPresenter final : public PicturePresenter {
    // One image of our own, replaced by every chart and deleted when the menu returns: kitty
    // keeps images apart from the text, so clearing the screen is not enough.
    std::string encode(const PackedPicture& picture, ChartInk ink) override {
        return KittyShowImage(ChartPng(picture, ink), KittyImageId);
    }
    std::string removePicture() override { return KittyDeleteImage(KittyImageId); }
};

class SixelPresenter final : public PicturePresenter {
    bool limitedBySixels() const override { return true; }
    std::string encode(const PackedPicture& picture, ChartInk ink) override { return EncodeSixels(picture, ink); }
};

class ITerm2Presenter final : public PicturePresenter {
    std::string encode(const PackedPicture& picture, ChartInk ink) override {
        return ITerm2ShowImage(ChartPng(picture, ink), {picture.width, picture.height});
    }
};

}  // namespace

std::unique_ptr<ChartPresenter> MakeChartPresenter(ChartProtocol protocol) {
    switch (protocol) {
        case ChartProtocol::Kitty: return std::make_unique<KittyPresenter>();
        case ChartProtocol::Sixels: return std::make_unique<SixelPresenter>();
        case ChartProtocol::ITerm2: return std::make_unique<ITerm2Presenter>();
        case ChartProtocol::Symbols: break;
    }
    return std::make_unique<SymbolPresenter>();
}

}  // namespace zenovar
