#include "export/tikzwriter.h"

#include <cstdint>
#include <cstdlib>

namespace rgfa {

namespace {

// Whole picture pixels as centimetres with at most three decimals, written without the C
// locale's help so that a comma never becomes the decimal point.
std::string centimetres(std::int64_t pixels) {
    const std::int64_t thousandths = pixels * TikzMicrometresPerPixel / 10;
    const std::int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
    std::string text = thousandths < 0 ? "-" : "";
    text += std::to_string(magnitude / 1000);
    std::string fraction = std::to_string(1000 + magnitude % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

const char *const Styles = "  >={Stealth[length=2.5mm, width=1.5mm]}, initial text={},\n"
                           "  every state/.style={fill=white, minimum size=7.5mm, inner sep=1pt},\n"
                           "  rgfa label/.style={fill=black!25, rounded corners=1mm, "
                           "inner sep=1.5pt, font=\\footnotesize}]\n";

void writePicture(const DiagramPlan &plan, std::string &out) {
    out += "\\begin{tikzpicture}[\n";
    out += Styles;
    // The states go over the ends of the edges and over the label boxes they cross, as in the
    // picture; edges need the states defined first, so they are drawn on a lower layer.
    out += "  \\pgfdeclarelayer{rgfa edges}\n"
           "  \\pgfsetlayers{rgfa edges,main}\n";
    for (std::size_t row = 0; row < plan.states.size(); ++row) {
        const PlannedState &state = plan.states[row];
        out += "  \\node[state";
        if (state.shape == StateShape::Box)
            out += ", rectangle";
        else if (state.shape == StateShape::None)
            out += ", draw=none";
        if (row == 0 && plan.startArrow)
            out += ", initial";
        out += "] (" + nodeId(static_cast<int>(row)) + ") at (" + centimetres(state.x) + ", " +
               centimetres(-std::int64_t{state.y}) + ") {" + texEscape(state.name) + "};\n";
    }
    out += "  \\begin{pgfonlayer}{rgfa edges}\n";
    for (const PlannedEdge &edge : plan.edges) {
        if (!isDrawn(edge.route)) {
            out += "  % " + leftOutNote(edge) + "\n";
            continue;
        }
        const std::string from = nodeId(edge.fromState);
        std::string options;
        if (edge.route == EdgeRoute::Bow)
            options = "[bend left]";
        else if (edge.route == EdgeRoute::Loop)
            options = "[loop right]";
        const std::string to =
            edge.route == EdgeRoute::Loop ? "()" : "(" + nodeId(edge.toState) + ")";
        out += "  \\path[->] (" + from + ") edge" + options + " node[rgfa label] {" +
               texEscape(edge.labels) + "} " + to + ";\n";
    }
    out += "  \\end{pgfonlayer}\n";
    out += "\\end{tikzpicture}\n";
}

} // namespace

std::string texEscape(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            text += '\\';
            text += c;
            break;
        case '\\':
            text += "\\textbackslash{}";
            break;
        case '~':
            text += "\\textasciitilde{}";
            break;
        case '^':
            text += "\\textasciicircum{}";
            break;
        // The default OT1 encoding has no glyphs of its own for these three.
        case '|':
            text += "\\textbar{}";
            break;
        case '<':
            text += "\\textless{}";
            break;
        case '>':
            text += "\\textgreater{}";
            break;
        case '"':
            text += "\\texttt{\\char34}";
            break;
        default:
            // The grammar's bytes above 127 are in a code page a LaTeX document cannot be
            // assumed to read, and control characters print nothing: show their codes.
            if (byte < 0x20 || byte >= 0x7F)
                text += "\\texttt{" + hexCode(byte) + "}";
            else
                text += c;
        }
    }
    return text;
}

std::string writeTikz(const DiagramPlan &plan, const TikzOptions &options) {
    requireNoFault(plan);
    std::string out;
    if (options.fragment) {
        out += "% State diagram drawn by RG-FA; needs \\usepackage{tikz} and\n"
               "% \\usetikzlibrary{automata,arrows.meta} in the preamble.\n";
        writePicture(plan, out);
        return out;
    }
    out += "% State diagram drawn by RG-FA. Compile with pdflatex.\n"
           "\\documentclass{article}\n"
           "\\usepackage{tikz}\n"
           "\\usetikzlibrary{automata,positioning,arrows.meta}\n"
           "\\newsavebox\\rgfapicture\n"
           "\\newlength\\rgfaborder\n"
           "\\setlength\\rgfaborder{2mm}\n"
           "\\begin{document}\n"
           "\\begin{lrbox}{\\rgfapicture}\n";
    writePicture(plan, out);
    // The standalone class would cut the page to the picture, but it is not part of the
    // smaller TeX installations; these few lengths do the same for this one picture.
    out += "\\end{lrbox}\n"
           "\\pdfpagewidth=\\dimexpr\\wd\\rgfapicture+2\\rgfaborder\\relax\n"
           "\\pdfpageheight=\\dimexpr\\ht\\rgfapicture+\\dp\\rgfapicture+2\\rgfaborder\\relax\n"
           "\\hsize=\\wd\\rgfapicture\n"
           "\\vsize=\\dimexpr\\ht\\rgfapicture+\\dp\\rgfapicture\\relax\n"
           "\\hoffset=\\dimexpr\\rgfaborder-1in\\relax\n"
           "\\voffset=\\dimexpr\\rgfaborder-1in\\relax\n"
           "\\oddsidemargin=0pt\n"
           "\\topmargin=0pt\n"
           "\\headheight=0pt\n"
           "\\headsep=0pt\n"
           "\\topskip=0pt\n"
           "\\pagestyle{empty}\n"
           "\\noindent\\usebox\\rgfapicture\n"
           "\\end{document}\n";
    return out;
}

std::string writeTikz(const StateTable &states, const TransitionTable &transitions,
                      const TikzOptions &options) {
    return writeTikz(planDiagram(states, transitions), options);
}

} // namespace rgfa
