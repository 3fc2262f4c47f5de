/*
 * Builds the tables for one grammar text and tests them against rules recomputed from the text
 * itself. One Automaton is built twice, first from a prefix and then from the whole text, and
 * checkTables inspects it after each build. A second Automaton is then built from the whole text
 * alone, and sameTables compares the two, so anything left over from the prefix shows up as a
 * difference. The first broken rule travels back as a sentence, and an empty string means success.
 */
#include "analysischeck.h"

#include "analysis/grammar.h"

#include <set>
#include <utility>

namespace rgfa::fuzz {

namespace {

// The length is tested first so that the three indexed reads stay in range. Only the start of the
// line counts: "S->" alone is a rule line, "s->a" and " S->a" are not.
bool isRuleLine(const std::string &line) {
    return line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' && line[1] == '-' && line[2] == '>';
}

// Recomputes the expected row count and N from the lines. For "S->aA", "x", "A->b" it gets n =
// "S,A" and ruleLines = 2, so it expects three rows, the last named '#'. A repeated head is kept:
// "S->a", "S->b" gives "S,S".
std::string checkTables(const GrammarLines &lines, const Automaton &a) {
    const StateTable &states = a.stateTable;
    int ruleLines = 0;
    std::string n;
    for (const std::string &line : lines) {
        if (!isRuleLine(line))
            continue;
        if (!n.empty())
            n += ',';
        n += line[0];
        ++ruleLines;
    }
    // This comes before the checks on the final row, which use ruleLines as a row index and need
    // that row to exist.
    if (states.rowCount() != ruleLines + 1)
        return "the StateTable has " + std::to_string(states.rowCount()) + " rows for " +
               std::to_string(ruleLines) + " rule lines";
    if (states.name(ruleLines) != "#")
        return "the final row is named '" + std::string(states.name(ruleLines)) + "', not '#'";
    for (int row = 0; row < states.rowCount(); ++row) {
        if (states.cell(ColIndex, row) != std::to_string(row))
            return "row " + std::to_string(row) + " has Index '" +
                   std::string(states.cell(ColIndex, row)) + "'";
        if (states.kind(row) != "1" && states.kind(row) != "2")
            return "row " + std::to_string(row) + " has Kind '" + std::string(states.kind(row)) +
                   "'";
    }
    if (states.kind(ruleLines) != "1")
        return "the final row has Kind '" + std::string(states.kind(ruleLines)) + "'";
    if (a.fields.n != n)
        return "N is '" + a.fields.n + "', not '" + n + "'";
    // S must be the first letter of N, and empty when there are no rule lines.
    if (a.fields.s != n.substr(0, n.empty() ? 0 : 1))
        return "S is '" + a.fields.s + "' for N '" + n + "'";
    // T lists distinct lowercase letters, separated by commas.
    std::set<char> letters;
    // Letters sit at even positions and commas at odd ones. insert().second is false for a
    // repeated letter, so "a,b,a" fails at i = 4.
    for (std::size_t i = 0; i < a.fields.t.size(); ++i) {
        const char c = a.fields.t[i];
        const bool letter = i % 2 == 0 && c >= 'a' && c <= 'z' && letters.insert(c).second;
        if (!letter && !(i % 2 == 1 && c == ','))
            return "T is '" + a.fields.t + "'";
    }
    // The loop accepts a trailing comma, as in "a,"; the even length gives it away. An empty T is
    // allowed.
    if (a.fields.t.size() % 2 == 0 && !a.fields.t.empty())
        return "T is '" + a.fields.t + "'";

    const TransitionTable &edges = a.transitionTable;
    std::set<std::pair<std::string, std::string>> pairs;
    for (int row = 0; row < edges.count(); ++row) {
        if (!pairs.emplace(edges.from(row), edges.to(row)).second)
            return "rows join '" + std::string(edges.from(row)) + "' to '" +
                   std::string(edges.to(row)) + "' twice";
        // With every pair unique so far, findRow has to lead back to this very row.
        if (edges.findRow(edges.from(row), edges.to(row)) != row)
            return "row " + std::to_string(row) + " is not found by its ends";
        if (edges.labels(row).empty())
            return "row " + std::to_string(row) + " has no labels";
    }
    return {};
}

// Compares cell by cell. The logs are left out because the reused automaton has been through one
// build more than the fresh one.
bool sameTables(const Automaton &a, const Automaton &b) {
    // Equal counts let the loops below index both automata with one row number.
    if (a.stateTable.rowCount() != b.stateTable.rowCount() ||
        a.transitionTable.count() != b.transitionTable.count())
        return false;
    for (int row = 0; row < a.stateTable.rowCount(); ++row)
        for (const int column : {ColIndex, ColName, ColKind})
            if (a.stateTable.cell(column, row) != b.stateTable.cell(column, row))
                return false;
    for (int row = 0; row < a.transitionTable.count(); ++row)
        for (const int column : {ColFrom, ColTo, ColLabels})
            if (a.transitionTable.cell(column, row) != b.transitionTable.cell(column, row))
                return false;
    return a.fields.n == b.fields.n && a.fields.t == b.fields.t && a.fields.s == b.fields.s;
}

} // namespace

std::string checkAnalysis(std::string_view bytes) {
    // The first byte picks where the earlier text ends, so that the second build finds the
    // tables of a different grammar, longer or shorter, as after an edit.
    const std::size_t cut =
        bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 1);
    Automaton reused;
    // cut can be anything from 0 to the full size. For "S->a" the first byte is 83, 83 % 5 is 3,
    // and the prefix is "S->".
    const GrammarLines before = splitLines(bytes.substr(0, cut));
    analyse(before, reused);
    if (std::string problem = checkTables(before, reused); !problem.empty())
        return "first build: " + problem;

    const GrammarLines lines = splitLines(bytes);
    analyse(lines, reused);
    if (std::string problem = checkTables(lines, reused); !problem.empty())
        return "second build: " + problem;

    Automaton fresh;
    analyse(lines, fresh);
    if (!sameTables(reused, fresh))
        return "tables built over earlier ones differ from tables built afresh";
    // Each build must add exactly one line and keep the earlier one; the fresh automaton writes to
    // its own log.
    if (reused.log.lines().size() != 2)
        return "two builds wrote " + std::to_string(reused.log.lines().size()) + " log lines";
    return {};
}

} // namespace rgfa::fuzz
