#include "export/writerhelpers.h"

#include <string_view>

namespace rgfa {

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
    return {'<', hexDigits[byte >> 4], hexDigits[byte & 0xF], '>'};
}

std::string nodeId(int row) {
    return "s" + std::to_string(row);
}

std::string leftOutNote(const PlannedEdge &edge) {
    std::string note = "left out: the edge from '" + printableText(edge.from) + "' to '" +
                       printableText(edge.to) + "' labelled '" + printableText(edge.labels) + "'; ";
    if (edge.route == EdgeRoute::NotDrawn)
        return note + "its target is neither a square nor a circle";
    return note + "no state is named '" + printableText(edge.missingName()) + "'";
}

} // namespace rgfa
