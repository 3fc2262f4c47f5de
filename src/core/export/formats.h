#pragma once

#include "export/dotwriter.h"
#include "export/jffwriter.h"
#include "layout/plan.h"

#include <span>
#include <string>
#include <string_view>

namespace rgfa {

//! The kinds of picture file that can be written.
enum class PictureFormat { Png, Svg, Bmp, Tikz, Dot, Jflap };

//! Where a format's file comes from.
enum class FormatSource {
    Bitmap, //!< the bitmap as drawn, encoded
    Canvas, //!< the tables drawn again on a canvas of the format's own
    Plan,   //!< written from the plan by a writer of the core
};

//! What a writer of a plan-written format may need beyond the plan.
struct PlanWriteOptions {
    int pictureHeight = DefaultPictureSide; //!< the picture's height in pixels
    bool tikzFragment = false;              //!< TikZ: the tikzpicture alone
    ByteDecoder decodeByte;                 //!< DOT, JFLAP: reads bytes above 127
    DiagramLanguage language;               //!< JFLAP: the language the picture stands for
};

//! Writes a plan as a format's text. Throws std::runtime_error when the plan holds a fault.
using PlanWriter = std::string (*)(const DiagramPlan &plan, const PlanWriteOptions &options);

//! One format: everything the front ends list, offer and dispatch on.
struct PictureFormatRow {
    PictureFormat format;
    std::string_view extension; //!< without the dot, in lower case: "png"
    std::string_view name;      //!< in sentences: "DOT"
    std::string_view label;     //!< in the export dialog's filter: "Graphviz DOT"
    FormatSource source;
    PlanWriter writePlan; //!< for FormatSource::Plan; the others are written in src/platform
};

//! A table of formats; the first row is the one offered when none is chosen.
using FormatTable = std::span<const PictureFormatRow>;

//! Every format the program writes, in the order they are offered.
FormatTable pictureFormats();

//! Returns the row of `format` in `table`. Throws std::invalid_argument when it has none.
const PictureFormatRow &formatRow(PictureFormat format, FormatTable table = pictureFormats());

//! Returns the row whose extension is `extension` (without the dot, in any case of ASCII
//! letters), or nullptr.
const PictureFormatRow *formatOfExtension(std::string_view extension,
                                          FormatTable table = pictureFormats());

//! Writes a plan in a plan-written format. Throws std::invalid_argument for a format that is
//! drawn on a canvas, and std::runtime_error when the plan holds a fault.
std::string writePlan(const DiagramPlan &plan, PictureFormat format,
                      const PlanWriteOptions &options = {});

} // namespace rgfa
