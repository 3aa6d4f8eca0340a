// Printing the help pages of the command tree, and the hidden command
// "help [COMMAND]" for those who ask that way.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// helpPrinter writes one help page as a whole.
struct helpPrinter {
  std::string version;
  std::function<void(std::string_view)> print;
};

// printHelp prints the framed help page of page, a command of root or root
// itself.
void printHelp(const CLI::App& root, const CLI::App& page, const helpPrinter& printer);

// helpCommand registers the hidden help command on root.
class helpCommand {
 public:
  explicit helpCommand(CLI::App& root);
  helpCommand(const helpCommand&) = delete;
  helpCommand& operator=(const helpCommand&) = delete;

  // chosen reports whether the help command was the command line's command.
  bool chosen() const;

  // answer prints the page of the command named after help, or the root page.
  analyzerErrors::Error answer(const helpPrinter& printer) const;

 private:
  CLI::App& root_;
  CLI::App* command_;
  std::vector<std::string> topics_;
};

}  // namespace quarlo::analyzerCli
