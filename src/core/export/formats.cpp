/*
 * Holds the table of picture formats, finds rows in it by format or by file extension, and
 * dispatches to the writers that work from a plan. Each such row points to a small adapter that
 * picks from the shared options what its writer takes. writePlan looks up the row and calls
 * through that pointer; rows drawn as a bitmap or on a canvas hold a null pointer and are refused
 * there.
 */
#include "export/formats.h"
#include "export/jffwriter.h"
#include "export/tikzwriter.h"

#include <algorithm>
#include <stdexcept>

namespace rgfa {

namespace {

// The adapters share the PlanWriter signature, which lets the table hold them as plain function
// pointers.
std::string planTikz(const DiagramPlan &plan, const PlanWriteOptions &options) {
    return writeTikz(plan, {options.tikzFragment});
}

std::string planDot(const DiagramPlan &plan, const PlanWriteOptions &options) {
    return writeDot(plan, {options.pictureHeight, options.decodeByte});
}

std::string planJflapText(const DiagramPlan &plan, const PlanWriteOptions &options) {
    return writeJflap(plan, options.language, options.decodeByte);
}

// A new format is one row here and its writer: a plan writer of the core, or for a canvas-drawn
// format its canvas in src/platform (diagramexport.cpp).
constexpr PictureFormatRow Rows[] = {
    {PictureFormat::Png, "png", "PNG", "PNG", FormatSource::Bitmap, nullptr},
    {PictureFormat::Svg, "svg", "SVG", "SVG", FormatSource::Canvas, nullptr},
    {PictureFormat::Bmp, "bmp", "BMP", "BMP", FormatSource::Bitmap, nullptr},
    {PictureFormat::Tikz, "tex", "TikZ", "TikZ", FormatSource::Plan, planTikz},
    {PictureFormat::Dot, "dot", "DOT", "Graphviz DOT", FormatSource::Plan, planDot},
    {PictureFormat::Jflap, "jff", "JFLAP", "JFLAP", FormatSource::Plan, planJflapText},
};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

FormatTable pictureFormats() {
    // The span refers to the constant table above, which lives as long as the program, so rows and
    // pointers taken from it stay valid.
    return Rows;
}

// The reference points into the table passed in, so a caller with its own table must keep that
// alive while using the row.
const PictureFormatRow &formatRow(PictureFormat format, FormatTable table) {
    // Iterator algorithms rather than ranges: WebAssembly's libc++ has no ranges algorithms.
    const auto row = std::find_if(table.begin(), table.end(), [format](const PictureFormatRow &r) {
        return r.format == format;
    });
    if (row == table.end())
        throw std::invalid_argument("The picture format " +
                                    std::to_string(static_cast<int>(format)) + " is unknown.");
    return *row;
}

const PictureFormatRow *formatOfExtension(std::string_view extension, FormatTable table) {
    for (const PictureFormatRow &row : table) {
        const std::string_view own = row.extension;
        // Giving both ends compares the lengths too: "PNG" matches "png", while "pn" and ".png" do
        // not.
        if (std::equal(extension.begin(), extension.end(), own.begin(), own.end(),
                       [](char a, char b) { return lowerAscii(a) == lowerAscii(b); }))
            return &row;
    }
    return nullptr;
}

std::string writePlan(const DiagramPlan &plan, PictureFormat format,
                      const PlanWriteOptions &options) {
    const PictureFormatRow &row = formatRow(format);
    // The pointer is tested as well as the source, so a plan row without a writer throws instead
    // of calling through null.
    if (row.source != FormatSource::Plan || row.writePlan == nullptr)
        throw std::invalid_argument(std::string(row.name) +
                                    " is drawn on a canvas, not written from the plan.");
    return row.writePlan(plan, options);
}

} // namespace rgfa
