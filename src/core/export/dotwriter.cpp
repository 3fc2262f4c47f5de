/*
 * Turns a planned state diagram into Graphviz text. writeDot refuses a faulty or oversized plan
 * before it writes anything, then appends the nodes, the start arrow and the edges to one string.
 * A node is identified by its row in the plan, and edges name their ends by the same rows, so two
 * states with equal labels stay distinct nodes. Names and edge labels pass through dotEscape
 * before they enter a quoted string.
 */
#include "export/dotwriter.h"

#include <cstdint>

namespace rgfa {

namespace {

// Graphviz reads a pinned position in points; a picture pixel is one point, and y is flipped
// within the picture so that the layout keeps its orientation.
std::string position(std::int64_t x, std::int64_t y, int pictureHeight) {
    // In a picture 600 pixels high, the pixel (100, 80) becomes pos="100,520!". The exclamation
    // mark is what pins the node.
    return "pos=\"" + std::to_string(x) + "," + std::to_string(pictureHeight - y) + "!\"";
}

const char *shapeName(StateShape shape) {
    switch (shape) {
    case StateShape::Box:
        return "box";
    case StateShape::Circle:
        return "circle";
    case StateShape::None:
        break;
    }
    // Reached for a state without a shape: Graphviz then prints the label with no outline.
    return "plaintext";
}

} // namespace

std::string dotEscape(std::string_view bytes, const ByteDecoder &decodeByte) {
    std::string text;
    for (const char c : bytes) {
        // A plain char may be signed, so a byte above 127 has to become unsigned before it is
        // decoded or turned into a code.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
            continue;
        }
        // Graphviz reads character references in every label, so a plain "&" is written as
        // one too, lest "&amp;" in a label come out as "&".
        if (c == '&') {
            text += "&#38;";
            continue;
        }
        const char32_t decoded = decodedByte(byte, decodeByte);
        // The code shows the raw byte, not the decoded character: a carriage return gives <0D>.
        // Without a decoder, byte E9 is character 233 and is written as "&#233;".
        if (isControlCharacter(decoded))
            text += hexCode(byte);
        else if (decoded < 0x80)
            text += static_cast<char>(decoded);
        else
            text += "&#" + std::to_string(static_cast<std::uint32_t>(decoded)) + ";";
    }
    return text;
}

std::string writeDot(const DiagramPlan &plan, const DotOptions &options) {
    requireNoFault(plan);
    requireExportableSize(plan, "DOT");
    std::string out;
    out += "// State diagram drawn by RG-FA. \"neato -n\" keeps its layout, \"dot\" makes one.\n"
           "digraph automaton {\n"
           "  node [fontname=\"DejaVu Sans\", fontsize=11, fixedsize=true, width=0.4167, "
           "height=0.4167];\n"
           "  edge [fontname=\"DejaVu Sans\", fontsize=11, arrowsize=0.6];\n";
    for (std::size_t row = 0; row < plan.states.size(); ++row) {
        const PlannedState &state = plan.states[row];
        out += "  " + nodeId(static_cast<int>(row)) + " [shape=" + shapeName(state.shape) +
               ", label=\"" + dotEscape(state.name, options.decodeByte) + "\", " +
               position(state.x, state.y, options.pictureHeight) + "];\n";
    }
    if (plan.startArrow) {
        // The arrow needs a node to start from, so an invisible point of no width stands at pixel
        // (0, 0), which the flip puts at the full picture height. Its name cannot meet a state's,
        // since those are an "s" followed by digits.
        out += "  start [shape=point, style=invis, width=0, " +
               position(0, 0, options.pictureHeight) + "];\n";
        out += "  start -> " + nodeId(0) + ";\n";
    }
    for (const PlannedEdge &edge : plan.edges) {
        if (!isDrawn(edge.route)) {
            // leftOutNote writes line breaks in names as codes, so the note cannot run past its
            // comment line.
            out += "  // " + leftOutNote(edge) + "\n";
            continue;
        }
        out += "  " + nodeId(edge.fromState) + " -> " + nodeId(edge.toState) + " [label=\"" +
               dotEscape(edge.labels, options.decodeByte) + "\"];\n";
    }
    out += "}\n";
    return out;
}

std::string writeDot(const StateTable &states, const TransitionTable &transitions,
                     const DotOptions &options) {
    return writeDot(planDiagram(states, transitions), options);
}

} // namespace rgfa
