/*
 * Turns the parser's ParseError into the texts shown to the user. describeParseError dispatches on
 * the error's dynamic type. Leftover words at root level become "Unknown command", a flag's
 * missing argument becomes "needs a value", and failed conversions get an integer or a true/false
 * message. Anything it does not recognize keeps the parser's own text. Flags are looked up in the
 * command that was parsed, found through chosenCommand.
 */
#include "analyzer/analyzerCli/parser_errors.h"

#include <re2/re2.h>

#include "analyzer/analyzerCli/command_context.h"

namespace quarlo::analyzerCli {
namespace {

std::string invalidValueText(std::string_view flag, std::string_view value,
                             std::string_view expected) {
  return "Invalid value \"" + std::string(value) + "\" for the flag " + std::string(flag) + ": " +
         std::string(expected) + ".";
}

// A switch is an option that accepts no value (expected_max 0); only it gets the true/false text.
bool isSwitch(const CLI::App& command, const std::string& name) {
  const CLI::Option* option = command.get_option_no_throw(name);
  return option != nullptr && option->get_expected_max() == 0;
}

std::string describeExtras(const CLI::ExtrasError& error, const CLI::App& root) {
  // Leftovers inside a command keep the parser's text; only root-level leftovers can be an unknown
  // command.
  if (&chosenCommand(root) != &root) return error.what();
  std::vector<std::string> extras = root.remaining();
  // A leftover starting with "-" is an unknown flag rather than a command, so it keeps the
  // parser's text.
  if (extras.empty() || extras.front().starts_with('-')) return error.what();
  return "Unknown command \"" + extras.front() + "\". Run \"" + root.get_name() +
         " --help\" to see the commands.";
}

std::string describeMismatch(const CLI::ArgumentMismatch& error) {
  // Example: "--threads: 1 required INT missing" captures "--threads". The type word and its blank
  // are optional.
  static const RE2 kMissing(R"(^(-\S+): \d+ required \S* ?missing$)");
  std::string flag;
  if (RE2::FullMatch(error.what(), kMissing, &flag)) return flagNeedsValueText(flag);
  return error.what();
}

std::string describeConversion(const CLI::ConversionError& error, const CLI::App& root) {
  // Example: "Could not convert: --threads = abc" captures "--threads" and "abc"; the value may
  // contain blanks.
  static const RE2 kConversion(R"(^Could not convert: (\S+) = (.*)$)");
  std::string flag;
  std::string value;
  if (!RE2::FullMatch(error.what(), kConversion, &flag, &value)) return error.what();
  // Any flag that takes a value is reported as needing an integer. A switch given an explicit
  // value that did not convert gets the boolean text.
  if (!isSwitch(chosenCommand(root), flag)) return flagNeedsIntegerText(flag, value);
  return invalidValueText(flag, value, "true or false is expected");
}

}  // namespace

std::string flagNeedsValueText(std::string_view flag) {
  return "The flag " + std::string(flag) + " needs a value.";
}

std::string flagNeedsIntegerText(std::string_view flag, std::string_view value) {
  return invalidValueText(flag, value, "an integer no larger than 2147483647 is expected");
}

std::string describeParseError(const CLI::ParseError& error, const CLI::App& root) {
  // Each failure class is tried in turn. The first one that matches chooses the rewrite.
  if (const auto* extras = dynamic_cast<const CLI::ExtrasError*>(&error)) {
    return describeExtras(*extras, root);
  }
  if (const auto* mismatch = dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    return describeMismatch(*mismatch);
  }
  if (const auto* conversion = dynamic_cast<const CLI::ConversionError*>(&error)) {
    return describeConversion(*conversion, root);
  }
  return error.what();
}

}  // namespace quarlo::analyzerCli
