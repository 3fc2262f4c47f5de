# Writes OUT, a C++ table of the English texts of the context "Wording" in the translation file
# TS: each Russian original with its translation, as lrelease would take them.
file(READ ${TS} ts)
string(FIND "${ts}" "<name>Wording</name>" start)
if(start LESS 0)
    message(FATAL_ERROR "${TS} has no context Wording")
endif()
string(SUBSTRING "${ts}" ${start} -1 ts)
string(FIND "${ts}" "</context>" end)
string(SUBSTRING "${ts}" 0 ${end} ts)
# The texts hold semicolons, which would split a CMake list: each message is cut at a mark
# that no text holds.
string(ASCII 1 mark)
string(REPLACE ";" "${mark}semicolon" ts "${ts}")
string(REPLACE "<message>" ";" messages "${ts}")
list(REMOVE_AT messages 0)
set(rows "")
set(count 0)
foreach(message IN LISTS messages)
    # A text told apart by a comment ("нет" for no words, beside the answer "нет") keeps it.
    set(comment "")
    if(message MATCHES "<comment>([^<]*)</comment>")
        set(comment "${CMAKE_MATCH_1}")
    endif()
    if(NOT message MATCHES "<source>([^<]*)</source>")
        message(FATAL_ERROR "${TS}: a message of Wording has no source")
    endif()
    set(source "${CMAKE_MATCH_1}")
    if(NOT message MATCHES "<translation[^>]*>([^<]*)</translation>")
        message(FATAL_ERROR "${TS}: \"${source}\" has no translation")
    endif()
    set(english "${CMAKE_MATCH_1}")
    foreach(name source english)
        set(text "${${name}}")
        string(REPLACE "${mark}semicolon" ";" text "${text}")
        string(REPLACE "&lt;" "<" text "${text}")
        string(REPLACE "&gt;" ">" text "${text}")
        string(REPLACE "&apos;" "'" text "${text}")
        string(REPLACE "&quot;" "\"" text "${text}")
        string(REPLACE "&amp;" "&" text "${text}")
        set(${name} "${text}")
    endforeach()
    string(APPEND rows "    {R\"rgfa(${source})rgfa\", R\"rgfa(${english})rgfa\", R\"rgfa(${comment})rgfa\"},\n")
    math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUT}.new "// Made from rgfa_en.ts at build time; not to be edited.
#include \"sentences/sentences.h\"

#include <array>

namespace rgfa {

std::span<const EnglishText> englishTexts() {
    static constexpr std::array<EnglishText, ${count}> Texts{{
${rows}    }};
    return Texts;
}

} // namespace rgfa
")
# Written only when it changed, so that a touched .ts with the same texts rebuilds nothing.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
