#pragma once

#include "texttable.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The transition index lives in a pool when the standard library has memory resources. The pool
// is a matter of speed alone: WebAssembly's library has none, and there the index takes the
// ordinary allocator through the same names.
#if __has_include(<memory_resource>)
#include <memory_resource>
namespace rgfa::pooled {
using Resource = std::pmr::unsynchronized_pool_resource;
using String = std::pmr::string;
template <class T> using Deque = std::pmr::deque<T>;
template <class Key, class Value> using Map = std::pmr::unordered_map<Key, Value>;
} // namespace rgfa::pooled
#else
namespace rgfa::pooled {
struct Resource {};
using String = std::string;
template <class T> struct Deque : std::deque<T> {
    explicit Deque(Resource *) {}
};
template <class Key, class Value> struct Map : std::unordered_map<Key, Value> {
    explicit Map(Resource *) {}
};
} // namespace rgfa::pooled
#endif

namespace rgfa {

//! Columns of the StateTable.
enum StateColumn : int { ColIndex = 0, ColName = 1, ColX = 2, ColY = 3, ColKind = 4 };
//! Columns of the TransitionTable.
enum TransitionColumn : int { ColFrom = 0, ColTo = 1, ColLabels = 2 };

//! One state a row (Index, Name, X, Y, Kind); it never has fewer than one row.
class StateTable : public TextTable {
public:
    StateTable() : TextTable(5, 1) {}
    //! Sets the row count, never below one.
    void setRowCount(int rows) { TextTable::setRowCount(rows < 1 ? 1 : rows); }

    std::string_view name(int row) const { return cell(ColName, row); }
    std::string_view x(int row) const { return cell(ColX, row); }
    std::string_view y(int row) const { return cell(ColY, row); }
    std::string_view kind(int row) const { return cell(ColKind, row); }
};

//! The labelled edges (From, To, Labels); rows 0 to count() - 1 are in use.
//! Names are interned and the (From, To) pairs in use are indexed, so adding an edge costs the
//! same however many rows there are and however long a name is.
class TransitionTable {
public:
    TransitionTable() : m_cells(3) {}
    TransitionTable(TransitionTable &&) noexcept = default;
    //! Takes the other table's rows, names and pool. The table's own index goes before the pool
    //! it lives in (a member-wise move would free the pool first); the other table is left
    //! fit for assignment and destruction.
    TransitionTable &operator=(TransitionTable &&other) noexcept;
    TransitionTable(const TransitionTable &) = delete;
    TransitionTable &operator=(const TransitionTable &) = delete;

    //! TransitionCount: the number of rows in use.
    int count() const { return m_count; }
    //! Sets TransitionCount to 0, which empties the table; old rows stay unread.
    void reset();

    std::string_view from(int row) const { return m_cells.cell(ColFrom, row); }
    std::string_view to(int row) const { return m_cells.cell(ColTo, row); }
    std::string_view labels(int row) const { return m_cells.cell(ColLabels, row); }
    //! Returns any cell, in use or not.
    std::string_view cell(int column, int row) const { return m_cells.cell(column, row); }

    //! Returns the row in use that joins `from` to `to`, or -1.
    int findRow(std::string_view from, std::string_view to) const;

    //! Returns the id of a name, interning it on first use.
    int intern(std::string_view name);
    //! Adds an edge between two interned names: merges its label into the row that joins them,
    //! or appends a new row in use. An empty label is written as "#".
    void add(int fromId, std::string_view label, int toId);

private:
    static std::uint64_t pairKey(int fromId, int toId);

    // The names and the pairs live in a pool that keeps what a reset frees for the next build,
    // so that a build of many short lines costs no allocator or page-fault work per name.
    struct Index {
        explicit Index(pooled::Resource *arena) : names(arena), nameIds(arena), rowOfPair(arena) {}
        pooled::Deque<pooled::String> names; // stable storage behind the views in nameIds
        pooled::Map<std::string_view, int> nameIds;
        pooled::Map<std::uint64_t, int> rowOfPair;
        // The id of each one-byte name, or -1: nearly every name is one letter or "#", and
        // a million rules would otherwise hash them millions of times.
        std::array<int, 256> oneByteIds = emptyIds();
        static std::array<int, 256> emptyIds() {
            std::array<int, 256> ids{};
            ids.fill(-1);
            return ids;
        }
    };

    TextTable m_cells;
    int m_count = 0;
    std::unique_ptr<pooled::Resource> m_pool = std::make_unique<pooled::Resource>();
    std::unique_ptr<Index> m_index = std::make_unique<Index>(m_pool.get());
};

//! The N, T and S fields of the main window.
struct GrammarFields {
    std::string n;
    std::string t;
    std::string s;
};

//! What a log line tells.
enum class LogKind {
    AnalysisTime, //!< the analysis' time-stamped line, "[file1] [Time:hh:mm:ss]"
    MissingState, //!< the drawing stopped: an edge names no state, "[Error! Don't find 'Z']"
};

//! The message log: lines are appended and never removed; each has a kind.
class MessageLog {
public:
    //! Appends a line of the given kind.
    void append(LogKind kind, std::string line) {
        m_kinds.push_back(kind);
        m_lines.push_back(std::move(line));
    }
    //! Returns the lines, oldest first.
    const std::vector<std::string> &lines() const { return m_lines; }
    //! Returns the kind of each line, in the order of lines().
    const std::vector<LogKind> &kinds() const { return m_kinds; }

private:
    std::vector<std::string> m_lines;
    std::vector<LogKind> m_kinds;
};

//! Everything that lives as long as the main window: both tables, the fields and the log.
struct Automaton {
    StateTable stateTable;
    TransitionTable transitionTable;
    GrammarFields fields;
    MessageLog log;
};

} // namespace rgfa
