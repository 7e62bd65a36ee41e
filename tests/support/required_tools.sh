# Sourced by the shell checks whose tools the test command installs: a
# missing tool fails the check in CI (CI=true) and under scripts/test
# (COBALT_REQUIRE_TEST_TOOLS=1), so that a skip never reads as a pass, and
# elsewhere skips it with CTest's skip status, 77, saying which tool.
# The C++ checks follow the same rule (required_tools.h).

# Whether a check may skip for a missing tool: not where the test command
# has installed its tools.
missing_tools_may_skip() {
    [ "${CI:-}" != true ] && [ "${COBALT_REQUIRE_TEST_TOOLS:-}" != 1 ]
}

# require_tools TOOL[:DEBIAN_PACKAGE]...: returns once every TOOL is on the
# PATH; the package, where given, is named in the message.
require_tools() {
    local tool name package
    for tool in "$@"; do
        name=${tool%%:*}
        command -v "$name" >/dev/null && continue
        if ! missing_tools_may_skip; then
            echo "FAIL: $name is missing"
            exit 1
        fi
        package=""
        [ "$name" = "$tool" ] || package=" (Debian package ${tool#*:})"
        echo "SKIP: $name is not installed$package"
        exit 77
    done
}
