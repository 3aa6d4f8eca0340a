// The frame around every help page: the banner before it and, for the pages
// of analyze and suppress, the exit-code text after it.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::analyzerCli {

// HelpBanner returns the five banner lines, each ending in a line feed.
std::string HelpBanner(std::string_view version);

// FrameHelpPage returns the banner, an empty line, the page as the parser
// printed it, an empty line and exitCodeText (empty for pages without one).
std::string FrameHelpPage(std::string_view version, std::string_view page,
                          std::string_view exitCodeText);

}  // namespace quarlo::analyzerCli
