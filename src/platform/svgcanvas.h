#pragma once

#include "drawing/svgwriter.h"

#include <QByteArray>
#include <QFont>

namespace rgfa {

//! The core's SVG writer with its texts measured in a Qt font, as on the bitmap: the label
//! boxes come out the same size.
class SvgCanvas final : public SvgWriter {
public:
    //! Starts an SVG picture of `width` by `height` pixels whose texts are set in `font`, shown
    //! `scale` times as large each way (its view box stays the picture's pixels).
    SvgCanvas(const QFont &font, int width, int height, int scale = 1);

    //! Ends the picture and returns the SVG document as UTF-8; later calls draw nothing.
    QByteArray finish();
};

} // namespace rgfa
