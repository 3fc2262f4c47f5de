#pragma once

#include "dfa.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What the conversions record as they work, for a student's homework and a teacher's answer
// key: the subset construction a step at a time, the rounds of k-equivalence, the states
// eliminated one by one. The conversions fill these in themselves; the front ends only show them.

namespace rgfa {

//! The most characters the steps of one construction may take when written out: past it the
//! steps are dropped, for nobody reads a table of megabytes and writing one takes long.
inline constexpr std::size_t StepsTextLimit = 4000000;

//! The name of the empty set of the subset construction, the trap state of a complete DFA.
inline constexpr std::string_view EmptySetName = "∅";

//! One step of the subset construction: a set of the DFA, a letter, and the set it leads to.
struct SubsetStep {
    int from = 0;       //!< a state of the DFA
    int symbol = 0;     //!< the letter at this place of the DFA's alphabet
    int to = -1;        //!< a state of the DFA, or -1 for the empty set when it is no state
    bool fresh = false; //!< the target was found by this step

    friend bool operator==(const SubsetStep &, const SubsetStep &) = default;
};

//! The subset construction in the order it was worked: the start set first, the sets in the
//! order they were found, each by every letter in alphabetical order. Names are the DFA's.
struct SubsetRecord {
    std::vector<SubsetStep> steps;
    //! StepsTooLong when the steps would be longer than StepsTextLimit: then there are none.
    ConversionProblem problem;
};

//! A split of a class of one round into several in the next.
struct MooreSplit {
    int round = 0;           //!< the round that split it
    std::vector<int> states; //!< the class of the round before
    int symbol = 0;          //!< the first letter, by the alphabet, that tells its states apart
};

//! Moore's refinement of the complete automaton: the DFA's states, with "∅" when a move is
//! missing, split round by round into classes of k-equivalence.
struct MinimisationRecord {
    std::string alphabet;
    std::vector<std::string> names; //!< the complete automaton's states, in order of discovery
    //! Each round's classes, each class a list of states; round 0 parts accepting from the
    //! rest, the last round is the first that splits nothing.
    std::vector<std::vector<std::vector<int>>> rounds;
    std::vector<MooreSplit> splits;
    //! For each class of the last round, the state of the minimal automaton, or -1 for the dead
    //! class.
    std::vector<int> minimalState;
    ConversionProblem problem; //!< StepsTooLong, with nothing recorded
};

//! An edge of the generalised automaton with its regular expression.
struct EliminationEdge {
    int from = 0;
    int to = 0;
    std::string expression;

    friend bool operator==(const EliminationEdge &, const EliminationEdge &) = default;
};

//! The generalised automaton before any elimination (removed -1) or after one.
struct EliminationStep {
    int removed = -1;
    std::vector<EliminationEdge> edges; //!< every edge, by source and then target in order
};

//! State elimination: the automaton's states, then its own initial and final one.
struct EliminationRecord {
    std::vector<std::string> names;
    int initial = 0;
    int final = 0;
    std::vector<EliminationStep> steps;
    ConversionProblem problem; //!< StepsTooLong, with nothing recorded
};

//! The names the generalised automaton gives its own initial and final state.
inline constexpr std::string_view EliminationInitialName = "i";
inline constexpr std::string_view EliminationFinalName = "f";

//! The steps as one JSON object, keys in a fixed order:
//! {"start": "{S}", "steps": [{"from", "symbol", "to", "new"}, …], "accepting": […]}.
std::string subsetJson(const Dfa &dfa, const SubsetRecord &record);
//! {"rounds": [[["{S}", "{A,S}"], ["{B,S}"]], …], "splits": [{"round", "class", "symbol"}, …]}.
std::string minimisationJson(const MinimisationRecord &record);
//! {"initial", "final", "steps": [{"removed", "edges": [{"from", "to", "expression"}]}, …],
//! "expression"}.
std::string eliminationJson(const EliminationRecord &record);

//! A JSON string of UTF-8 text, with quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);

//! A table of steps as people read it; the front ends fill its texts in their language. Its
//! rows' cells are kept end to end in one text: a table of tens of thousands of rows is built
//! and written without a string or a list of its own for each row.
struct StepTable {
    std::string title;
    std::vector<std::string> header;
    std::vector<std::string> after; //!< lines below the table

    //! Adds a row of as many cells as the header has, those not given empty.
    void addRow(std::initializer_list<std::string_view> cells);
    //! Room for `rows` rows and `characters` characters of cells.
    void reserve(std::size_t rows, std::size_t characters);
    std::size_t rowCount() const { return m_rows; }
    //! The cell of a row in a column; "" past the header's columns.
    std::string_view cell(std::size_t row, std::size_t column) const {
        if (column >= m_columns || row >= m_rows)
            return {};
        const std::size_t k = row * m_columns + column;
        const std::size_t begin = k == 0 ? 0 : m_ends[k - 1];
        return std::string_view(m_text).substr(begin, m_ends[k] - begin);
    }

private:
    std::string m_text;
    std::vector<std::uint32_t> m_ends; //!< where each cell ends in m_text, row by row
    std::size_t m_columns = 0;         //!< the header's columns when the first row came
    std::size_t m_rows = 0;
};

//! How a table is written.
enum class TableFormat {
    Text,     //!< columns lined up with spaces
    Latex,    //!< a tabular, for an answer key
    Markdown, //!< a pipe table
};

//! Writes the table in the format, ending in a line break.
std::string formatTable(const StepTable &table, TableFormat format);

} // namespace rgfa
