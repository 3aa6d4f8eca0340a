/*
 * Produces JSON text byte by byte. AppendJsonString escapes strings, and JsonWriter lays out the
 * surrounding structure. JsonWriter keeps one flag per open object or array recording whether it
 * has members yet. Every key, value and opening bracket first calls beginValue, which decides from
 * that flag and afterKey_ whether a comma and an indented line end come first. Closing pops the
 * flag and breaks the line only when the level had members, so empty containers stay as {} and [].
 * The Write*Unless* helpers skip the key entirely for zero, false or empty values.
 */
#include "analyzer/report/json_writer.h"

#include <utility>

#include "base/utf8/utf8.h"

namespace quarlo::report {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendUnicodeEscape(std::string& out, char32_t codeUnit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(codeUnit >> shift) & 0xF];
}

// appendAsciiByte writes one byte below 0x80, escaped when JSON or the HTML
// safety rule asks for it.
void appendAsciiByte(std::string& out, unsigned char b) {
  // Any byte not listed, including '/' and DEL (0x7f), is copied unchanged unless it is below
  // 0x20.
  switch (b) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '<':
    case '>':
    case '&':
      appendUnicodeEscape(out, b);
      return;
    default:
      if (b < 0x20) {
        appendUnicodeEscape(out, b);
      } else {
        out += static_cast<char>(b);
      }
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // ASCII bytes are handled one at a time without UTF-8 decoding, since each is a whole
    // character.
    if (b < 0x80) {
      appendAsciiByte(out, b);
      ++i;
      continue;
    }
    base::utf8::DecodedRune r = base::utf8::DecodeRune(text, i);
    if (r.rune == base::utf8::kRuneError && r.size == 1) {
      out += "\\ufffd";
    } else if (r.rune == 0x2028 || r.rune == 0x2029) {
      appendUnicodeEscape(out, r.rune);
    } else {
      out.append(text.substr(i, r.size));
    }
    i += r.size;
  }
  out += '"';
}

void JsonWriter::BeginObject() { open('{'); }
void JsonWriter::EndObject() { close('}'); }
void JsonWriter::BeginArray() { open('['); }
void JsonWriter::EndArray() { close(']'); }

void JsonWriter::Key(std::string_view name) {
  beginValue();
  AppendJsonString(out_, name);
  out_ += layout_ == JsonLayout::kIndented ? ": " : ":";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view value) {
  beginValue();
  AppendJsonString(out_, value);
}

void JsonWriter::Int(int64_t value) {
  beginValue();
  out_ += std::to_string(value);
}

void JsonWriter::Uint(uint64_t value) {
  beginValue();
  out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
  beginValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  beginValue();
  out_ += "null";
}

void JsonWriter::Raw(std::string_view json) {
  beginValue();
  out_ += json;
}

// Resetting the level stack and afterKey_ lets the writer start a fresh document even if the
// previous one was left unclosed.
std::string JsonWriter::Take() {
  hasMembers_.clear();
  afterKey_ = false;
  return std::exchange(out_, {});
}

// beginValue places the separator before a key or a value: nothing right after
// a key, otherwise a comma after an earlier member and, when indented, a line
// end and the indentation of the current level.
void JsonWriter::beginValue() {
  // A value that follows its key stays on the key's line with no comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // With no open level this is the top-level value, which needs no separator.
  if (hasMembers_.empty()) return;
  if (hasMembers_.back()) out_ += ',';
  hasMembers_.back() = true;
  newLine();
}

void JsonWriter::open(char bracket) {
  beginValue();
  out_ += bracket;
  hasMembers_.push_back(false);
}

void JsonWriter::close(char bracket) {
  // Calls must be balanced: closing with no open level would read back() of an empty vector. The
  // pop comes before newLine so the bracket gets the parent's indentation.
  bool hadMembers = hasMembers_.back();
  hasMembers_.pop_back();
  if (hadMembers) newLine();
  out_ += bracket;
}

void JsonWriter::newLine() {
  if (layout_ != JsonLayout::kIndented) return;
  out_ += '\n';
  // Indentation is two spaces per open level; for an element of an array inside an object that is
  // 2 × 2 = 4 spaces.
  out_.append(2 * hasMembers_.size(), ' ');
}

void WriteIntUnlessZero(JsonWriter& w, std::string_view key, int64_t value) {
  if (value == 0) return;
  w.Key(key);
  w.Int(value);
}

void WriteUintUnlessZero(JsonWriter& w, std::string_view key, uint64_t value) {
  if (value == 0) return;
  w.Key(key);
  w.Uint(value);
}

void WriteBoolUnlessFalse(JsonWriter& w, std::string_view key, bool value) {
  if (!value) return;
  w.Key(key);
  w.Bool(true);
}

void WriteStringUnlessEmpty(JsonWriter& w, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  w.Key(key);
  w.String(value);
}

// Only an empty vector is skipped; empty strings inside a non-empty one are still written, so {"",
// "y"} gives ["","y"].
void WriteStringsUnlessEmpty(JsonWriter& w, std::string_view key,
                             const std::vector<std::string>& values) {
  if (values.empty()) return;
  w.Key(key);
  w.BeginArray();
  for (const std::string& value : values) w.String(value);
  w.EndArray();
}

}  // namespace quarlo::report
