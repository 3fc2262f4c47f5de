#pragma once

#include "analysis/automaton.h"
#include "analysis/grammar.h"
#include "layout/savedlayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rgfa {

//! What a JFLAP file holds, as read from its XML: the elements this program uses, each with
//! the line it stands on. A file of type "fa" fills states and transitions, one of type
//! "grammar" productions.
struct JflapDocument {
    enum class Type { Automaton, Grammar };
    struct State {
        std::string id;
        std::string name;
        float x = 0;
        float y = 0;
        bool placed = false; //!< both x and y were given
        bool initial = false;
        bool accepting = false;
        int line = 0;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string read; //!< empty for a move on the empty word
        int line = 0;
    };
    struct Production {
        std::string left;
        std::string right; //!< empty for the empty word
        int line = 0;
    };

    Type type = Type::Automaton;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Production> productions;
    int line = 0; //!< the root element's line, for what concerns the whole file
};

//! Why a JFLAP file gives no grammar, as data for a front end to word; `line` is the file's
//! line it is about.
struct JflapProblem {
    enum class Kind {
        None,
        NotXml,               //!< the XML reader stopped: `subject` is its reason
        DocumentType,         //!< a document type declaration, which could expand without end
        TooLarge,             //!< the file goes on past `limit` bytes
        NotJflap,             //!< the root element `subject` is not "structure"
        UnknownType,          //!< the type `subject` is neither "fa" nor "grammar"
        BadNumber,            //!< `subject` is no coordinate (or no finite one)
        MissingId,            //!< a state without an id
        RepeatedId,           //!< a second state of the id `subject`
        UnknownState,         //!< a transition names the state `subject`, which is not there
        NoInitialState,       //!< no state is marked initial
        SeveralInitialStates, //!< a second initial state, `subject`
        TooManyStates,        //!< `count` states, more than the `limit` letters A to Z
        BadSymbol,            //!< `subject` holds a space or a control character
        CapitalSymbol,        //!< the label `subject` holds the capital letter `count`
        TooManySymbols,       //!< `count` symbols that are no letters, past the `limit` free ones
        BadProduction,        //!< the production `subject` is neither right- nor left-linear
        NoProductions,        //!< a grammar without productions
        NoWord,               //!< the initial state leads to no accepting state: no word
        CrowdedElement,       //!< the element `subject` has `count` attributes, past `limit`
        DeepElement,          //!< the element `subject` stands `count` deep, past `limit`
    };
    Kind kind = Kind::None;
    int line = 0;
    std::string subject;
    std::size_t count = 0;
    std::size_t limit = 0;

    explicit operator bool() const { return kind != Kind::None; }
};

//! A grammar made of a JFLAP file, with the picture's positions when the file has them.
struct JflapImport {
    GrammarLines lines;
    //! The positions as the layout kept beside the grammar: one place a StateTable row of the
    //! grammar, in the table's order ("#" last), in a picture that holds them all; none for a
    //! grammar file or an automaton whose states are not all placed.
    std::optional<SavedLayout> layout;
    //! The file's symbols that are no letters a to z ("0", "1"), each with the free letter it
    //! became, in the order they first appear; the layout keeps them too.
    std::vector<SymbolRenaming> renamed;
    JflapProblem problem;
};

//! The letters a grammar names its states with, "A" to "Z".
inline constexpr std::size_t JflapStateLimit = 26;

//! Makes the grammar of a JFLAP document. A label or a right side that is "λ" or "ε" is the
//! empty word; a symbol that is no letter (a digit, a sign, a letter of another alphabet) is
//! renamed to a letter a to z the file does not use, the first to appear the first free letter,
//! and a layout is made even for a file without places (its states on the grid), so that the
//! renaming is kept beside the grammar. A capital letter on an automaton's move is refused, as
//! the grammar names its states with those. Then: a grammar's productions grouped by their left
//! sides, the first production's left side first, the empty right side as "#"; or the
//! right-linear grammar of an automaton, the initial state first, a move on "abc" as a chain of
//! new states, a move on the empty word as a unit rule and an accepting state with "#". An
//! accepting state without moves out becomes the final state "#" of the picture; a state from
//! which no move leads on, nor accepts, is left out with the moves into it. An automaton whose
//! initial state reaches no accepting state is refused (NoWord).
JflapImport importJflap(const JflapDocument &document);

//! The most attributes an element of a JFLAP file is read with: JFLAP writes two at most (a
//! state's id and name), and an XML reader checks each new attribute against all before it.
inline constexpr std::size_t JflapAttributeLimit = 256;
//! The deepest an element of a JFLAP file is read at: JFLAP's stand four deep, and an XML
//! reader keeps every open element, which for millions of them takes a gigabyte.
inline constexpr std::size_t JflapDepthLimit = 256;

//! Looks through the XML text, once, for a start tag with more than JflapAttributeLimit
//! attributes or deeper than JflapDepthLimit, before any XML reader takes it: the problem with
//! that element's name and line, or none. Comments, CDATA sections and processing instructions
//! are passed over; what follows a document type declaration is left to the reader, which
//! refuses it.
JflapProblem crowdedElement(std::string_view text);

//! Writes a document as the text of a JFLAP file.
std::string jflapText(const JflapDocument &document);

} // namespace rgfa
