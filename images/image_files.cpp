#include "images/image_files.hpp"

namespace zenovar {

namespace {

std::string Png(const GraphicsScreen& screen, int height, PictureColours colours) {
    PackedPicture picture = PackScreen(screen, height);
    if (colours == PictureColours::Paper) ExchangeColours(picture);
    return EncodePng(picture, PngCompression::Default);
}

}  // namespace

std::string ImageBytes(const GraphicsScreen& screen, ImageFormat format, PictureColours colours) {
    switch (format) {
        case ImageFormat::Pbm: return EncodePbm(PackScreen(screen));
        case ImageFormat::Png: return Png(screen, GraphicsHeight, colours);
        case ImageFormat::PngAspect: return Png(screen, AspectImageHeight, colours);
    }
    return {};
}

}  // namespace zenovar
