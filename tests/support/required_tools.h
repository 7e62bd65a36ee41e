#pragma once
// Whether a check may skip when a tool it needs (DOSBox, Xvfb, a browser) is
// missing or does not start. Not where the test command has installed them:
// in CI (CI=true) and under scripts/test (COBALT_REQUIRE_TEST_TOOLS=1) the
// check fails instead, so that a skip never reads as a pass. The shell
// checks (required_tools.sh, which they source) and the browser tests
// (tests/web/browser_session.py) follow the same rule.
bool missing_tools_may_skip();
