#include "export/jffwriter.h"

#include "analysis/utf8.h"

#include <algorithm>
#include <set>

namespace rgfa {

namespace {

// XML takes no control character, not even as a reference, and wants UTF-8 as declared.
std::string utf8Text(std::string_view bytes, const ByteDecoder &decodeByte) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t decoded = decodedByte(byte, decodeByte);
        if (isControlCharacter(decoded) || (decoded >= 0xD800 && decoded <= 0xDFFF) ||
            decoded == 0xFFFE || decoded == 0xFFFF || decoded > 0x10FFFF)
            out += hexCode(byte);
        else
            appendUtf8(out, decoded);
    }
    return out;
}

} // namespace

JflapDocument planJflap(const DiagramPlan &plan, const ByteDecoder &decodeByte) {
    JflapDocument document;
    const bool hasFinal = std::any_of(plan.states.begin(), plan.states.end(),
                                      [](const PlannedState &s) { return s.name == "#"; });
    for (std::size_t row = 0; row < plan.states.size(); ++row) {
        const PlannedState &planned = plan.states[row];
        JflapDocument::State state;
        state.id = std::to_string(row);
        state.name = utf8Text(planned.name, decodeByte);
        state.x = static_cast<float>(planned.x);
        state.y = static_cast<float>(planned.y);
        state.placed = true;
        state.initial = row == 0;
        state.accepting = hasFinal ? planned.name == "#" : planned.shape == StateShape::Box;
        document.states.push_back(std::move(state));
    }
    for (const PlannedEdge &edge : plan.edges) {
        // The picture draws no arrow for such an edge, and the file has no move for it.
        if (!isDrawn(edge.route))
            continue;
        const std::string from = std::to_string(edge.fromState);
        const std::string to = std::to_string(edge.toState);
        std::set<std::string> seen;
        const std::string_view labels = edge.labels;
        for (std::size_t begin = 0; begin <= labels.size();) {
            const std::size_t end = std::min(labels.find(',', begin), labels.size());
            std::string read = utf8Text(labels.substr(begin, end - begin), decodeByte);
            if (read == "#")
                read.clear();
            if (seen.insert(read).second)
                document.transitions.push_back({from, to, read});
            begin = end + 1;
        }
    }
    return document;
}

std::string writeJflap(const DiagramPlan &plan, const ByteDecoder &decodeByte) {
    requireNoFault(plan);
    requireExportableSize(plan, "JFLAP");
    return jflapText(planJflap(plan, decodeByte));
}

} // namespace rgfa
