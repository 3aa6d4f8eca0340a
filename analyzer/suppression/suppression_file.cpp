/*
 * Reads and writes the suppress file, a JSON document of accepted warnings. parseSuppressionFile
 * replaces invalid UTF-8 and parses the text with nlohmann's ordered_json. decodeDocument then
 * checks the root and the version, and walks the list through decodeEntries, decodeEntry and the
 * hashField/textField readers. Every key lookup goes through member's ASCII case-insensitive
 * match. Type and range errors name the quoted path of the bad value, such as
 * "warnings[0].CodeNext", and any error empties the result. encodeSuppressionFile writes through
 * report::JsonWriter, with the fixed version and each entry's six keys in a fixed order.
 */
#include "analyzer/suppression/suppression_file.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "analyzer/report/json_writer.h"
#include "analyzer/report/report_reader.h"
#include "base/utf8/utf8.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::suppression {
namespace {

using Json = nlohmann::ordered_json;
using analyzerErrors::Error;

// This is the bare error text for a null document, a missing version or a list with no complete
// entry; incorrectFormat uses it as the prefix of every detailed error.
constexpr std::string_view kIncorrectFormat = "the suppression file has an incorrect format";

// The result reads as the prefix, ": " and detail, e.g. "the suppression file has an incorrect
// format: \"version\" holds a string where a number is expected".
Error incorrectFormat(std::string detail) {
  return analyzerErrors::WrapError(std::string(kIncorrectFormat) + ": ",
                                   analyzerErrors::NewError(std::move(detail)));
}

// Names the kind of a value for error texts. Numbers are shown through dump, so 1.5 reads "the
// number 1.5" and 2147483648 reads "the number 2147483648". Every kind not listed falls to "an
// object".
std::string describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + v.dump();
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    default:
      return "an object";
  }
}

// An empty path stands for the root, e.g. "[]" gives "the document holds an array where an object
// is expected". Any other path is quoted first.
Error typeError(const std::string& path, const Json& v, std::string_view expected) {
  std::string where = path.empty() ? "the document" : gomodel::strconv::Quote(path);
  return incorrectFormat(where + " holds " + describe(v) + " where " + std::string(expected) +
                         " is expected");
}

// This is an ASCII-only case fold. Only 'A'..'Z' are lowered, by adding 32 ('A' 65 becomes 'a'
// 97). Every other byte, including those of non-ASCII letters, must match exactly, so "VERSION"
// matches "version".
bool equalFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// member returns the value of the key of object that matches name, the last
// one when several do, as a decoder that assigns them in turn keeps it.
const Json* member(const Json& object, std::string_view name) {
  const Json* found = nullptr;
  for (const auto& [key, value] : object.items()) {
    if (equalFold(key, name)) found = &value;
  }
  return found;
}

// hashField reads one line hash; a missing or null key leaves it absent.
Error hashField(const Json& entry, std::string_view name, const std::string& path,
                std::optional<int32_t>& out) {
  const Json* v = member(entry, name);
  if (v == nullptr || v->is_null()) return nullptr;
  std::string at = path + "." + std::string(name);
  // is_number_integer accepts both signed and unsigned storage and rejects floats, so 1.5 fails
  // here before any range check.
  if (!v->is_number_integer()) return typeError(at, *v, "a signed 32-bit integer");
  // nlohmann keeps non-negative integers as unsigned, so that branch needs only the upper bound:
  // 2147483648 exceeds 2147483647 and fails. Signed values are checked against both bounds, so
  // -2147483648 passes.
  bool inRange = v->is_number_unsigned()
                     ? v->get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                     : v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                           v->get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!inRange) return typeError(at, *v, "a signed 32-bit integer");
  // The range check has passed, so the read as int64_t is exact for unsigned storage too.
  out = static_cast<int32_t>(v->get<int64_t>());
  return nullptr;
}

// textField reads one text; a missing or null key leaves it absent.
Error textField(const Json& entry, std::string_view name, const std::string& path,
                std::optional<std::string>& out) {
  const Json* v = member(entry, name);
  if (v == nullptr || v->is_null()) return nullptr;
  if (!v->is_string()) return typeError(path + "." + std::string(name), *v, "a string");
  out = v->get<std::string>();
  return nullptr;
}

// entryFields are the six keys of an entry as read; each may be absent.
struct entryFields {
  // The three hashes and the three texts stay empty until their key is read with a non-null value.
  std::optional<int32_t> codeCurrent, codeNext, codePrev;
  std::optional<std::string> errorCode, fileName, message;
};

// decodeEntry reads one entry; complete is left false when a key is missing.
Error decodeEntry(const Json& v, const std::string& path, SuppressedWarning& out, bool& complete) {
  // The flag is cleared first, so every early return reports the entry as incomplete.
  complete = false;
  // A null entry is not an error. It is incomplete, so decodeEntries drops it.
  if (v.is_null()) return nullptr;
  if (!v.is_object()) return typeError(path, v, "an object");
  entryFields f;
  // A braced list evaluates all six reads left to right before the loop runs. The error returned
  // is therefore the first in this key order: an entry with a string CodeCurrent and a numeric
  // Message reports CodeCurrent.
  for (Error err :
       {hashField(v, "CodeCurrent", path, f.codeCurrent),
        hashField(v, "CodeNext", path, f.codeNext), hashField(v, "CodePrev", path, f.codePrev),
        textField(v, "ErrorCode", path, f.errorCode), textField(v, "FileName", path, f.fileName),
        textField(v, "Message", path, f.message)}) {
    if (err != nullptr) return err;
  }
  // A missing or null key makes the entry incomplete rather than an error.
  if (!f.codeCurrent || !f.codeNext || !f.codePrev || !f.errorCode || !f.fileName || !f.message) {
    return nullptr;
  }
  out = {*f.codeCurrent,         *f.codeNext,          *f.codePrev, std::move(*f.errorCode),
         std::move(*f.fileName), std::move(*f.message)};
  complete = true;
  return nullptr;
}

// decodeEntries reads the list of entries, dropping incomplete ones; had says
// whether the list held any entry at all.
Error decodeEntries(const Json* list, std::vector<SuppressedWarning>& out, bool& had) {
  had = false;
  if (list == nullptr || list->is_null()) return nullptr;
  if (!list->is_array()) return typeError("warnings", *list, "an array");
  // The list counts as holding entries even when all of them are null or incomplete;
  // decodeDocument relies on this to tell an empty list from one that lost every entry.
  had = !list->empty();
  for (size_t i = 0; i < list->size(); ++i) {
    SuppressedWarning entry;
    bool complete = false;
    std::string path = "warnings[" + std::to_string(i) + "]";
    // A wrong-typed entry aborts the whole list. Entries already pushed stay in out until
    // parseSuppressionFile clears them.
    if (Error err = decodeEntry((*list)[i], path, entry, complete)) return err;
    if (complete) out.push_back(std::move(entry));
  }
  return nullptr;
}

Error decodeDocument(const Json& document, SuppressionFile& out) {
  // A null document gets the bare message, not a type error.
  if (document.is_null()) return analyzerErrors::NewError(std::string(kIncorrectFormat));
  if (!document.is_object()) return typeError("", document, "an object");
  const Json* version = member(document, "version");
  // Any number is a version, 7.5 included. Only its type is checked here, before the list, so a
  // bad version type is reported ahead of any entry error.
  if (version != nullptr && !version->is_null() && !version->is_number()) {
    return typeError("version", *version, "a number");
  }
  bool hadEntries = false;
  if (Error err = decodeEntries(member(document, "warnings"), out.warnings, hadEntries)) {
    return err;
  }
  // A missing version is checked only after the list. Thus {"warnings": [1]} reports the bad entry
  // rather than the missing version, while {"warnings": []} fails for the version alone. A
  // non-empty list with no complete entry fails too.
  if (version == nullptr || version->is_null() || (hadEntries && out.warnings.empty())) {
    return analyzerErrors::NewError(std::string(kIncorrectFormat));
  }
  // Integer versions convert, so 2 is stored as 2.0.
  out.version = version->get<double>();
  return nullptr;
}

void writeEntry(report::JsonWriter& w, const SuppressedWarning& entry) {
  w.BeginObject();
  w.Key("CodeCurrent");
  w.Int(entry.CodeCurrent);
  w.Key("CodeNext");
  w.Int(entry.CodeNext);
  w.Key("CodePrev");
  w.Int(entry.CodePrev);
  w.Key("ErrorCode");
  w.String(entry.ErrorCode);
  w.Key("FileName");
  w.String(entry.FileName);
  w.Key("Message");
  w.String(entry.Message);
  w.EndObject();
}

}  // namespace

// Invalid UTF-8 is replaced before parsing, so a stray byte in a message decodes as U+FFFD instead
// of making the parse fail.
SuppressionFileResult parseSuppressionFile(std::string_view text) {
  Json document;
  try {
    // The catch takes nlohmann's base exception, so a number too large to store, such as 1e999, is
    // reported like malformed text, truncated text or trailing text.
    document = Json::parse(base::utf8::ReplaceInvalid(text));
  } catch (const nlohmann::json::exception& e) {
    return {{}, incorrectFormat(report::JsonParseDetail(e.what()))};
  }
  SuppressionFileResult result;
  result.error = decodeDocument(document, result.file);
  // Clearing the file keeps entries decoded before a failure out of the result.
  if (result.error != nullptr) result.file = {};
  return result;
}

// file.version is never read; the constant is always written, so a file read with version 9 is
// saved as 2.
std::string encodeSuppressionFile(const SuppressionFile& file) {
  report::JsonWriter w(report::JsonLayout::kIndented);
  w.BeginObject();
  w.Key("version");
  w.Int(kSuppressionFileVersion);
  w.Key("warnings");
  w.BeginArray();
  for (const SuppressedWarning& entry : file.warnings) writeEntry(w, entry);
  w.EndArray();
  w.EndObject();
  return w.Take();
}

}  // namespace quarlo::suppression
