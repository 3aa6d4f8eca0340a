#include "analyzer/rules/V8013/printf_format.h"

#include "base/utf8/utf8.h"

namespace quarlo::rules {
namespace {

// kMaxNumber is the largest width, precision or index fmt reads; a longer
// run of digits makes it give up on the rest of the text it was reading.
constexpr int kMaxNumber = 1000000;

struct number {
  int value = 0;
  bool ok = false;
  size_t next = 0;
};

// parseNumber reads the decimal digits of text[start, end). On overflow the
// whole range counts as read and the number as absent.
number parseNumber(std::string_view text, size_t start, size_t end) {
  if (start >= end) return {0, false, end};
  number n;
  size_t i = start;
  for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (n.value > kMaxNumber) return {0, false, end};
    n.value = n.value * 10 + (text[i] - '0');
  }
  n.ok = i > start;
  n.next = i;
  return n;
}

// parseIndex reads an index "[n]" at format[i] and moves i past what fmt
// skips: the brackets when there is a "]", else the "[" alone.
PrintfIndex parseIndex(std::string_view format, size_t& i) {
  PrintfIndex index;
  if (i >= format.size() || format[i] != '[') return index;
  index.present = true;
  std::string_view rest = format.substr(i);
  if (rest.size() < 3) {
    i += 1;
    return index;
  }
  size_t close = rest.find(']', 1);
  if (close == std::string_view::npos) {
    i += 1;
    return index;
  }
  number n = parseNumber(rest, 1, close);
  index.ok = n.ok && n.next == close;
  index.number = index.ok ? n.value : 0;
  i += close + 1;
  return index;
}

// parseFlags reads the flag characters at format[i].
void parseFlags(std::string_view format, size_t& i, PrintfDirective& d) {
  for (; i < format.size(); ++i) {
    switch (format[i]) {
      case '#':
        d.sharp = true;
        break;
      case '0':
        d.zero = true;
        break;
      case '+':
        d.plus = true;
        break;
      case '-':
        d.minus = true;
        break;
      case ' ':
        d.space = true;
        break;
      default:
        return;
    }
  }
}

// parseStarOrNumber reads a "*" or a decimal number at format[i].
void parseStarOrNumber(std::string_view format, size_t& i, PrintfNumber& n) {
  if (i < format.size() && format[i] == '*') {
    n.kind = PrintfNumberKind::Star;
    ++i;
    return;
  }
  number read = parseNumber(format, i, format.size());
  if (read.ok) {
    n.kind = PrintfNumberKind::Literal;
    n.value = read.value;
  }
  i = read.next;
}

// parseDirective reads the directive whose "%" is at format[start].
PrintfDirective parseDirective(std::string_view format, size_t start) {
  PrintfDirective d;
  d.start = start;
  size_t i = start + 1;
  parseFlags(format, i, d);
  d.width.index = parseIndex(format, i);
  bool afterIndex = d.width.index.ok;
  parseStarOrNumber(format, i, d.width);
  if (d.width.kind == PrintfNumberKind::Star) afterIndex = false;
  if (i + 1 < format.size() && format[i] == '.') {
    d.hasPrecision = true;
    ++i;
    d.precision.index = parseIndex(format, i);
    afterIndex = d.precision.index.ok;
    parseStarOrNumber(format, i, d.precision);
    if (d.precision.kind == PrintfNumberKind::Star) afterIndex = false;
    if (d.precision.kind == PrintfNumberKind::None) d.precision.kind = PrintfNumberKind::Literal;
  }
  if (!afterIndex) d.verbIndex = parseIndex(format, i);
  if (i >= format.size()) {
    d.noVerb = true;
    d.end = format.size();
    return d;
  }
  base::utf8::DecodedRune verb = base::utf8::DecodeRune(format, i);
  d.verb = verb.rune;
  d.end = i + verb.size;
  return d;
}

// argCounter is fmt's state while it prints one call.
struct argCounter {
  int numArgs = 0;
  int next = 0;  // the next argument, counted from 0
  bool reordered = false;
  bool goodIndex = true;  // no index of the current directive was refused
  PrintfArgUse use;

  // index applies an index and reports whether it was well formed.
  bool index(const PrintfIndex& idx) {
    if (!idx.present) return false;
    reordered = true;
    if (idx.ok && idx.number >= 1 && idx.number <= numArgs) {
      next = idx.number - 1;
    } else {
      goodIndex = false;
    }
    return idx.ok;
  }

  void star() {
    if (next >= numArgs) return;
    use.starArgs.push_back(next + 1);
    ++next;
  }

  // number applies a width or a precision; afterIndex says whether a well
  // formed index came just before it.
  bool number(const PrintfNumber& n, bool afterIndex) {
    if (n.kind == PrintfNumberKind::Star) {
      star();
      return false;
    }
    return afterIndex;
  }

  void verb(const PrintfDirective& d) {
    if (d.verb == '%') return;
    if (!goodIndex) {
      ++use.badIndex;
    } else if (next >= numArgs) {
      ++use.missing;
    } else {
      use.verbArgs.push_back(next + 1);
      ++next;
    }
  }

  void directive(const PrintfDirective& d) {
    goodIndex = true;
    bool afterIndex = index(d.width.index);
    if (afterIndex && d.width.kind == PrintfNumberKind::Literal) goodIndex = false;  // "%[1]2d"
    afterIndex = number(d.width, afterIndex);
    if (d.hasPrecision) {
      if (afterIndex) goodIndex = false;  // "%[1].2d"
      afterIndex = number(d.precision, index(d.precision.index));
    }
    index(d.verbIndex);
    if (d.noVerb) {
      use.noVerb = true;
      return;
    }
    verb(d);
  }
};

}  // namespace

std::vector<PrintfDirective> ParsePrintfFormat(std::string_view format) {
  std::vector<PrintfDirective> directives;
  size_t i = format.find('%');
  while (i != std::string_view::npos) {
    directives.push_back(parseDirective(format, i));
    if (directives.back().noVerb) break;
    i = format.find('%', directives.back().end);
  }
  return directives;
}

PrintfArgUse ResolvePrintfArgs(const std::vector<PrintfDirective>& directives, int numArgs) {
  argCounter counter;
  counter.numArgs = numArgs;
  for (const PrintfDirective& d : directives) counter.directive(d);
  if (!counter.reordered) {
    for (int k = counter.next + 1; k <= numArgs; ++k) counter.use.extra.push_back(k);
  }
  return counter.use;
}

}  // namespace quarlo::rules
