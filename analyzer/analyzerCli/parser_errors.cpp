#include "analyzer/analyzerCli/parser_errors.h"

#include <re2/re2.h>

#include "analyzer/analyzerCli/command_context.h"

namespace quarlo::analyzerCli {
namespace {

bool isSwitch(const CLI::App& command, const std::string& name) {
  const CLI::Option* option = command.get_option_no_throw(name);
  return option != nullptr && option->get_expected_max() == 0;
}

std::string describeExtras(const CLI::ExtrasError& error, const CLI::App& root) {
  if (&chosenCommand(root) != &root) return error.what();
  std::vector<std::string> extras = root.remaining();
  if (extras.empty() || extras.front().starts_with('-')) return error.what();
  return "Unknown command \"" + extras.front() + "\". Run \"" + root.get_name() +
         " --help\" to see the commands.";
}

std::string describeMismatch(const CLI::ArgumentMismatch& error) {
  static const RE2 kMissing(R"(^(-\S+): \d+ required \S* ?missing$)");
  std::string flag;
  if (RE2::FullMatch(error.what(), kMissing, &flag)) return "The flag " + flag + " needs a value.";
  return error.what();
}

std::string describeConversion(const CLI::ConversionError& error, const CLI::App& root) {
  static const RE2 kConversion(R"(^Could not convert: (\S+) = (.*)$)");
  std::string flag;
  std::string value;
  if (!RE2::FullMatch(error.what(), kConversion, &flag, &value)) return error.what();
  std::string expected = isSwitch(chosenCommand(root), flag)
                             ? "true or false is expected"
                             : "an integer no larger than 2147483647 is expected";
  return "Invalid value \"" + value + "\" for the flag " + flag + ": " + expected + ".";
}

}  // namespace

std::string describeParseError(const CLI::ParseError& error, const CLI::App& root) {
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
