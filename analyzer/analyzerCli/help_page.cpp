/*
 * Builds the text around a help page: a fixed banner carrying the version, then the page, then the
 * exit-code text.
 */
#include "analyzer/analyzerCli/help_page.h"

namespace quarlo::analyzerCli {

std::string HelpBanner(std::string_view version) {
  std::string banner = "Veltrix ";
  banner += version;
  banner +=
      "\n"
      "Command line analyzer for Go projects\n"
      "Developed and maintained by Veltrix LLC.\n"
      "\n"
      "It finds likely bugs in Go code by checking the syntax trees and the SSA form of every "
      "source file against a set of diagnostic rules.\n";
  return banner;
}

std::string FrameHelpPage(std::string_view version, std::string_view page,
                          std::string_view exitCodeText) {
  std::string framed = HelpBanner(version);
  // The banner already ends with a line feed, so this adds the empty line between the banner and
  // the page.
  framed += "\n";
  framed += page;
  framed += "\n";
  framed += exitCodeText;
  return framed;
}

}  // namespace quarlo::analyzerCli
