#pragma once

#include <QImage>

#include <string>

namespace rgfa {

//! One of two grammars of several MiB, different in length and in every line, that the save
//! test writes in turn; big enough that one save takes measurable time.
inline std::string bigGrammar(int which) {
    // A block of numbered lines repeated: quick to build even in a sanitizer build.
    std::string block;
    for (int i = 0; i < 1000; ++i) {
        block += static_cast<char>('A' + i % 26);
        block += which == 0 ? "->aB|bC|#" : "->cD|dE";
        block += std::to_string(i);
        block += "\r\n";
    }
    const std::size_t size = which == 0 ? std::size_t{4} << 20 : std::size_t{3} << 20;
    std::string text;
    text.reserve(size + block.size());
    while (text.size() < size)
        text += block;
    return text;
}

//! One of two pictures of a few MiB as BMP, different in size and in their pixels.
inline QImage bigPicture(int which) {
    QImage image(which == 0 ? 1200 : 900, which == 0 ? 900 : 1100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = which == 0 ? qRgb(x % 256, y % 256, 40) : qRgb(200, x % 256, y % 256);
    }
    return image;
}

} // namespace rgfa
