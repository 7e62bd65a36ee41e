#pragma once
// The version both programs print for --version.
namespace host::command_line {

// The project's version, with the git commit the build came from where there
// is one: "1.0 (commit 2d304d3a1b2c)", "-dirty" after it for local changes.
const char* program_version();

}  // namespace host::command_line
