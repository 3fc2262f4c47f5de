#pragma once

#include "generator.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rgfa {

//! Why a batch may not be written, found before any file is: what, and the file or character
//! it is about. Kind::None when the batch may go ahead.
struct BatchRefusal {
    enum class Kind {
        None,
        InvisibleCharacter,
        BadName,
        OnlyWhiteSpace,
        LeadingDot,
        TooLong,
        Exists
    };
    Kind kind = Kind::None;
    //! The character's code ("U+202E"), the refused name, the longest name the folder takes or
    //! the existing file as its front end shows it; UTF-8.
    std::string subject;
    BatchNameProblem nameProblem = BatchNameProblem::None; //!< what is wrong with a BadName

    explicit operator bool() const { return kind != Kind::None; }
    friend bool operator==(const BatchRefusal &, const BatchRefusal &) = default;
};

//! Where a batch is to be written, as its front end sees it: the window's and rgfa-cli's folder
//! "files", or the page's shelf.
struct BatchTarget {
    //! The most bytes a file name of the folder may have; 0 for no limit.
    std::size_t nameLimit = 0;
    //! The bytes the writer adds to a name for its temporary file, which must fit too.
    std::size_t temporarySuffix = 0;
    //! The file named (a path below the grammar folder) as the refusal shows it, when something
    //! stands there already; nothing when the name is free.
    std::function<std::optional<std::string>(const std::string &fileName)> existing;
};

//! Checks the batch `name` (UTF-8) of `count` files before anything is written: characters of
//! the categories Cc, Cf, Zl and Zp, a name that could leave the folder (batchNameProblem), a
//! last part of white space alone or with a leading ".", a longest file name over the target's
//! limit, and a file of the batch that already exists (unless `target.existing` is empty, as
//! for a batch written over). With `answers` the answers files count among the batch's files.
BatchRefusal batchRefusal(std::string_view name, int count, bool answers,
                          const BatchTarget &target);

} // namespace rgfa
