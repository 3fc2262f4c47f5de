// Readability of the grid against the arrangement: the total number of collisions over the
// example grammars and over generated ones, and the time to arrange a 30-rule grammar.
// Text sizes are those of the recording canvas (6 pixels a byte, 13 high).
#include "arrange/arrange.h"
#include "drawing/diagram.h"
#include "drawing/recordingcanvas.h"
#include "generator/generator.h"
#include "readability/readability.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rgfa;

// Side of the square picture that both layouts start from, so that the scores differ by the
// positions and the fitted size alone.
constexpr int GridWidth = 284;

// Processor time of the calling thread only: waiting and work on other threads are not in it. Only
// differences between two calls mean anything. 2 s and 500,000,000 ns give 2500 ms.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Collision counts of the two layouts, for one grammar or summed over many; lower is better.
struct Scores {
    int grid = 0;
    int arranged = 0;
};

// Places the states on the grid of the default picture, then sizes the picture as --fit does.
Scores score(const GrammarLines &lines) {
    Automaton automaton;
    analyse(lines, automaton);
    RecordingCanvas canvas;
    // Called for the positions it leaves in the state table; the recorded drawing itself is not
    // looked at. It has to come before the geometry, which is built from that table.
    drawDiagram({canvas, GridWidth, GridWidth}, automaton.stateTable, automaton.transitionTable,
                automaton.log);
    Scores s;
    {
        // The grid must be scored before applyPositions below puts the new positions into the same
        // state table.
        DiagramGeometry grid(automaton.stateTable, automaton.transitionTable, GridWidth, GridWidth,
                             canvas);
        const Point fit = fittedSize(grid);
        // The size is set before scoring, so that each layout is judged in a picture fitted to it.
        grid.setPictureSize(fit.x, fit.y);
        s.grid = grid.score();
    }
    const Arrangement arranged = arrangeDiagram(automaton.stateTable, automaton.transitionTable,
                                                GridWidth, GridWidth, canvas);
    applyPositions(automaton.stateTable, arranged.positions);
    // A new geometry is built from the table now that it holds the arranged positions.
    DiagramGeometry geometry(automaton.stateTable, automaton.transitionTable, GridWidth, GridWidth,
                             canvas);
    const Point fit = fittedSize(geometry);
    geometry.setPictureSize(fit.x, fit.y);
    s.arranged = geometry.score();
    return s;
}

GrammarLines readLines(const std::filesystem::path &file) {
    // Binary mode hands the line ends to splitLines as they are in the file.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return splitLines(text);
}

void report(const char *what, int count, const Scores &total) {
    // A grid total of 200 against 150 arranged gives 25.0. The result is negative if the
    // arrangement collides more, and 0 if the grid has no collisions, which also avoids dividing
    // by zero.
    const double fewer =
        total.grid == 0 ? 0.0 : 100.0 * (total.grid - total.arranged) / double(total.grid);
    std::printf("%-34s %4d grammars  grid %5d  arranged %5d  fewer %5.1f%%\n", what, count,
                total.grid, total.arranged, fewer);
}

} // namespace

int main(int argc, char **argv) {
    const std::filesystem::path examples = argc > 1 ? argv[1] : "examples/files";
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() == ".rg-fa")
            files.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting keeps the output comparable between
    // runs.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "No grammar files in %s.\n", examples.string().c_str());
        return 1;
    }
    Scores examplesTotal;
    for (const auto &file : files) {
        const Scores s = score(readLines(file));
        std::printf("  %-32s grid %3d  arranged %3d\n", file.filename().string().c_str(), s.grid,
                    s.arranged);
        examplesTotal.grid += s.grid;
        examplesTotal.arranged += s.arranged;
    }
    report("example grammars", static_cast<int>(files.size()), examplesTotal);

    // The generator's own sequence draws the rules; a second fixed sequence the counts.
    RandomSequence random;
    std::minstd_rand sizes(16);
    Scores generatedTotal;
    constexpr int Generated = 200;
    for (int i = 0; i < Generated; ++i) {
        // 6 to 12 rules and, below, 2 to 4 terminals. The two draws are separate statements, so
        // their order is fixed; a draw of 20 here gives 20 % 7 = 6 and so 12 rules.
        const int rules = 6 + static_cast<int>(sizes() % 7);
        const int terminals = 2 + static_cast<int>(sizes() % 3);
        const Scores s = score(generateGrammar(rules, terminals, random));
        generatedTotal.grid += s.grid;
        generatedTotal.arranged += s.arranged;
    }
    report("generated, 6 to 12 rules", Generated, generatedTotal);

    // A 30-rule grammar: the first run loads Graphviz's plugins, the median of the rest counts.
    const GrammarLines big = generateGrammar(30, 4, random);
    Automaton automaton;
    analyse(big, automaton);
    RecordingCanvas canvas;
    // Gives the states their grid positions once. The results of the runs below are not applied to
    // the table, so no run starts from the arrangement of another.
    drawDiagram({canvas, GridWidth, GridWidth}, automaton.stateTable, automaton.transitionTable,
                automaton.log);
    // Wall time, and the thread's processor time, which a busy machine does not inflate.
    std::vector<double> wall;
    std::vector<double> processor;
    Arrangement result;
    for (int run = 0; run < 12; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // The processor clock is started after the wall clock and read before it, so its span lies
        // within the wall span.
        const double cpuStart = threadMilliseconds();
        result = arrangeDiagram(automaton.stateTable, automaton.transitionTable, GridWidth,
                                GridWidth, canvas);
        processor.push_back(threadMilliseconds() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // The first run has to be taken out before sorting, which loses the order of the runs. Eleven
    // values remain, so index 11 / 2 = 5 is the exact middle.
    const double first = wall.front();
    wall.erase(wall.begin());
    processor.erase(processor.begin());
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    // After sorting, back() is the slowest of the eleven, the first run not counted. The setting
    // and the score are those of the last run.
    std::printf("arranging 30 rules (%d transitions): median %.1f ms wall, %.1f ms processor, "
                "slowest %.1f ms wall, first run %.1f ms; %s, score %d\n",
                automaton.transitionTable.count(), wall[wall.size() / 2],
                processor[processor.size() / 2], wall.back(), first, result.setting.c_str(),
                result.score);
    return 0;
}
