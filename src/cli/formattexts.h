#pragma once

#include "pictureexport.h"

#include <QString>

#include <optional>

// The picture formats as rgfa-cli's help and errors name them, made from a table of formats.

namespace rgfa::cli {

//! ".png, .svg, .bmp, .tex or .dot"
QString extensionList(FormatTable table = pictureFormats());

//! The error for an OUT whose extension names no format of the table.
QString unknownExtensionError(const QString &output, FormatTable table = pictureFormats());

//! "png, svg, bmp, tex or dot", or with `markDefault` "png (default), svg, ...": the values of
//! --format, the first row's being the default.
QString formatValueList(bool markDefault, FormatTable table = pictureFormats());

//! The format that --format NAME chooses (an extension, in any case), or nothing.
std::optional<PictureFormat> formatOfName(const QString &name,
                                          FormatTable table = pictureFormats());

//! "PNG, SVG or BMP": the labels of the formats with pixels (not written from the plan), which
//! --scale draws larger.
QString pixelFormatList(FormatTable table = pictureFormats());

//! The description of `rgfa-cli render`.
QString renderDescription(FormatTable table = pictureFormats());

//! The line of `render FILE -o OUT` in rgfa-cli's usage, after the command.
QString renderUsage(FormatTable table = pictureFormats());

} // namespace rgfa::cli
