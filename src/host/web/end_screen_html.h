#pragma once
// The end screen as the page offers it for reading and copying: the text
// screen's lines as HTML for a <pre>, code page 437 as Unicode, each run of
// one attribute a span in the adapter's text colours.
#include <string>

#include "host/run/text_screen.h"

namespace host::web {

std::string end_screen_html(const run::TextScreen& screen, int lines);

}  // namespace host::web
