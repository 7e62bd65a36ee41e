# Run at every build (cmake -P): writes the program version, the project's
# version and the git commit it was built from where there is one, into a
# C++ source file, touching it only when the text changes.
# Needs SOURCE_DIR, VERSION and OUTPUT.
execute_process(
    COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --match "no-tags-here"
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_status)
if(git_status EQUAL 0 AND commit)
    set(version_text "${VERSION} (commit ${commit})")
else()
    set(version_text "${VERSION}")
endif()
set(content "// Written by cmake/write_version.cmake at build time.\n#include \"host/command_line/version.h\"\n\nnamespace host::command_line {\n\nconst char* program_version()\n{\n    return \"${version_text}\";\n}\n\n}  // namespace host::command_line\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
else()
    set(previous "")
endif()
if(NOT previous STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
