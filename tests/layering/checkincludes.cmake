# Builds every check of CHECKS ("target:header;...") in BUILD_DIR, going on past failures (the
# build tool's KEEP_GOING arguments), and
# fails unless each target's compile stopped because its header was not found. GCC says
# "No such file", clang "file not found"; a build that works, or fails otherwise, is reported.
set(targets)
foreach(check IN LISTS CHECKS)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 target)
    list(APPEND targets ${target})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${targets} -- ${KEEP_GOING}
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(wrong 0)
foreach(check IN LISTS CHECKS)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 target)
    list(GET check 1 header)
    if(NOT output MATCHES "${target}\\.cpp:[^\n]*${header}[^\n]*(No such file|file not found)")
        message(SEND_ERROR "${target}: the library finds ${header}, which it may not use")
        set(wrong 1)
    endif()
endforeach()
if(wrong)
    message(FATAL_ERROR "${output}")
endif()
