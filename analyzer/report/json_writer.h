// A JSON writer for the documents the analyzer emits.
//
// Written here rather than taken from the JSON library because the documents
// must match byte for byte what other tools write and read: "<", ">" and "&"
// escaped as \u003c, \u003e and \u0026, U+2028 and U+2029 escaped, invalid
// UTF-8 written as the escape \ufffd, and a fixed indented layout. The library
// offers none of these escapes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::report {

// JsonLayout chooses between one key or element per line and a single line.
enum class JsonLayout {
  kIndented,  // two spaces per level, a blank after each colon
  kCompact,   // no white space at all
};

// AppendJsonString appends text as a quoted JSON string with the escapes above.
void AppendJsonString(std::string& out, std::string_view text);

// JsonWriter builds one JSON document. Calls must form a well-nested document:
// inside an object every value is preceded by Key. An empty object is written
// as {} and an empty array as [].
class JsonWriter {
 public:
  explicit JsonWriter(JsonLayout layout) : layout_(layout) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);

  void String(std::string_view value);
  void Int(int64_t value);
  void Uint(uint64_t value);
  void Bool(bool value);
  void Null();
  // Raw writes json, one complete value encoded elsewhere, as the next value.
  // It is copied as it stands, so it must already be in this writer's layout.
  void Raw(std::string_view json);

  // Take returns the document written so far and leaves the writer empty.
  std::string Take();

 private:
  void beginValue();
  void open(char bracket);
  void close(char bracket);
  void newLine();

  JsonLayout layout_;
  std::string out_;
  std::vector<bool> hasMembers_;  // one entry per open object or array
  bool afterKey_ = false;
};

// The helpers below write key and value only when the value is not empty (0,
// false or the empty text), the rule of the keys marked omitted when empty.
void WriteIntUnlessZero(JsonWriter& w, std::string_view key, int64_t value);
void WriteUintUnlessZero(JsonWriter& w, std::string_view key, uint64_t value);
void WriteBoolUnlessFalse(JsonWriter& w, std::string_view key, bool value);
void WriteStringUnlessEmpty(JsonWriter& w, std::string_view key, std::string_view value);
void WriteStringsUnlessEmpty(JsonWriter& w, std::string_view key,
                             const std::vector<std::string>& values);

}  // namespace quarlo::report
