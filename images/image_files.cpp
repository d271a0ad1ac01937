/*
 * Maps each image format to a packing height and an encoder; only the aspect format stretches the
 * rows.
 */
#include "images/image_files.hpp"

#include "images/bitmap_encodings.hpp"

namespace zenovar {

std::string ImageBytes(const GraphicsScreen& screen, ImageFormat format) {
    switch (format) {
        case ImageFormat::Pbm: return EncodePbm(PackScreen(screen));
        case ImageFormat::Png: return EncodePng(PackScreen(screen), PngCompression::Default);
        case ImageFormat::PngAspect: return EncodePng(PackScreen(screen, AspectImageHeight), PngCompression::Default);
    }
    // Reached only by a value outside the enumerators, which yields no bytes.
    return {};
}

}  // namespace zenovar
