/*
 * Small stateless helpers for the diagram writers: they turn bytes into characters or visible
 * codes, name nodes by row, explain why an edge was left out and refuse plans that are too large.
 */
#include "export/writerhelpers.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace rgfa {

char32_t decodedByte(unsigned char byte, const ByteDecoder &decodeByte) {
    // Bytes below 80 hexadecimal never reach the decoder, and an empty decoder is not called: the
    // byte's value then serves as the character, which is Latin-1.
    return byte < 0x80 || !decodeByte ? char32_t{byte} : decodeByte(byte);
}

bool isControlCharacter(char32_t c) {
    // The upper range covers delete and the control characters 80 to 9F, so byte 85 read as
    // Latin-1 counts as one.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::string printableText(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
            text += c;
        else
            text += hexCode(byte);
    }
    return text;
}

std::string hexCode(unsigned char byte) {
    static const char hexDigits[] = "0123456789ABCDEF";
    // The two halves of the byte index the digits: 0D splits into 0 and 13, giving "<0D>".
    return {'<', hexDigits[byte >> 4], hexDigits[byte & 0xF], '>'};
}

std::string nodeId(int row) {
    return "s" + std::to_string(row);
}

std::string leftOutNote(const PlannedEdge &edge) {
    std::string note = "left out: the edge from '" + printableText(edge.from) + "' to '" +
                       printableText(edge.to) + "' labelled '" + printableText(edge.labels) + "'; ";
    // Any other route is explained as a missing state, so this is meant for edges that are not
    // drawn.
    if (edge.route == EdgeRoute::NotDrawn)
        return note + "its target is neither a square nor a circle";
    return note + "no state is named '" + printableText(edge.missingName()) + "'";
}

void requireExportableSize(const DiagramPlan &plan, std::string_view format) {
    const std::size_t states = plan.states.size();
    const std::size_t edges = plan.edges.size();
    // Both limits are inclusive, and edges that will be left out count too.
    if (states <= ExportedStateLimit && edges <= ExportedEdgeLimit)
        return;
    throw std::length_error("The diagram has " + std::to_string(states) + " states and " +
                            std::to_string(edges) + " transitions; a " + std::string(format) +
                            " file is written for at most " + std::to_string(ExportedStateLimit) +
                            " states and " + std::to_string(ExportedEdgeLimit) + " transitions.");
}

} // namespace rgfa
