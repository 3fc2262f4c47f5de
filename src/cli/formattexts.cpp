/*
 * Turns a table of picture formats into the wording of the command line's help and errors, and
 * looks up a format by the name a user typed. The list builders walk the rows in table order,
 * gather one column as strings and pass them to `listed` with a shared pattern, so a new row shows
 * up in the texts without an edit here.
 */
#include "formattexts.h"

namespace rgfa::cli {

namespace {

const QString Or = QStringLiteral("%1 or %2");

} // namespace

QString extensionList(FormatTable table) {
    QStringList items;
    for (const PictureFormatRow &row : table)
        items.append('.' + rowText(row.extension));
    return listed(items, Or);
}

QString unknownExtensionError(const QString &output, FormatTable table) {
    // Both places are filled in one call, so a "%2" inside the typed path stays as it is; chained
    // calls would put the list into it.
    return QStringLiteral("cannot write \"%1\": the picture file must end in %2")
        .arg(output, extensionList(table));
}

QString formatValueList(bool markDefault, FormatTable table) {
    QStringList items;
    for (const PictureFormatRow &row : table)
        items.append(rowText(row.extension));
    // first() needs an element, so an empty table skips the mark.
    if (markDefault && !items.isEmpty())
        items.first() += QStringLiteral(" (default)");
    return listed(items, Or);
}

std::optional<PictureFormat> formatOfName(const QString &name, FormatTable table) {
    const QByteArray bytes = name.toUtf8();
    // The view borrows from `bytes`, which has to outlive the lookup.
    const PictureFormatRow *row = formatOfExtension(
        std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), table);
    if (row == nullptr)
        return std::nullopt;
    return row->format;
}

QString pixelFormatList(FormatTable table) {
    QStringList pictures;
    for (const PictureFormatRow &row : table) {
        if (row.source != FormatSource::Plan)
            pictures.append(rowText(row.label));
    }
    return listed(pictures, Or);
}

QString renderDescription(FormatTable table) {
    QStringList automata;
    for (const PictureFormatRow &row : table) {
        // Takes exactly the rows that pixelFormatList leaves out, so no row is named in both
        // lists.
        if (row.source == FormatSource::Plan)
            automata.append(
                QStringLiteral("%1 (.%2)").arg(rowText(row.label), rowText(row.extension)));
    }
    return QStringLiteral("Reads a grammar file (\"-\" for standard input), draws its state "
                          "diagram as the window does and writes the picture as %1, or the "
                          "automaton as %2, chosen by the extension of OUT. With --out-dir it "
                          "draws every FILE given, each into DIR/NAME.FORMAT named after its "
                          "grammar file.")
        .arg(pixelFormatList(table), listed(automata, Or));
}

QString renderUsage(FormatTable table) {
    QStringList names;
    for (const PictureFormatRow &row : table)
        names.append(rowText(row.name));
    return QStringLiteral("draw the state diagram into a %1 file").arg(listed(names, Or));
}

} // namespace rgfa::cli
