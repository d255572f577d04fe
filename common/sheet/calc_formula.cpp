/*
 * Rewrites a formula in one pass from left to right, choosing a step by the kind of character it
 * meets. Each step gets the index where its piece starts, appends the rewritten piece to the
 * output and returns the index after it. A name or bracket followed by "!" goes to the reference
 * step, which splits the text before the "!" into folder, workbook and sheets. What a comma or
 * semicolon becomes depends on its surroundings, so a stack of open brackets and a flag for a word
 * directly before "(" are carried along the pass.
 */
#include "common/sheet/calc_formula.h"

#include <vector>

namespace kelmor {

namespace {

// Bytes from 0x80 up count as word characters, so a UTF-8 name with letters beyond ASCII stays in
// one piece.
bool IsWordChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '$' || c == '\\' || u >= 0x80;
}

bool IsReferenceChar(char c) {
  return IsWordChar(c) || c == ':';
}

// A quoted name of the target grammar: embedded quotes doubled.
std::string Quoted(std::string_view name) {
  std::string out = "'";
  for (char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

struct ReferencePrefix {
  bool has_book = false;
  std::string folder, book, first_sheet, last_sheet;
};

// "C:\dir\[Book.xlsx]Sheet1:Sheet3" and its shorter forms.
ReferencePrefix SplitPrefix(std::string_view text) {
  ReferencePrefix p;
  size_t open = text.find('[');
  size_t close = open == std::string_view::npos ? open : text.find(']', open);
  if (close != std::string_view::npos) {
    p.has_book = true;
    p.folder = text.substr(0, open);
    p.book = text.substr(open + 1, close - open - 1);
    text.remove_prefix(close + 1);
  }
  // Searched only after the bracket part is cut off, so the colon of "C:" is not taken for a sheet
  // range.
  size_t colon = text.find(':');
  p.first_sheet = text.substr(0, colon);
  if (colon != std::string_view::npos) p.last_sheet = text.substr(colon + 1);
  return p;
}

class Converter {
 public:
  Converter(std::string_view formula, const WorkbookUrlResolver& resolve)
      : f_(formula), resolve_(resolve) {}

  std::string Run() {
    out_ = "=";
    size_t i = 1;
    while (i < f_.size()) {
      char c = f_[i];
      if (c == '"') {
        i = CopyString(i);
      } else if (c == '\'') {
        i = QuotedPrefix(i);
      } else if (c == '[') {
        i = BookPrefix(i);
      } else if (IsWordChar(c)) {
        i = Word(i);
      } else {
        Punctuation(c);
        ++i;
      }
    }
    return out_;
  }

 private:
  // A doubled quote does not end the string: "a""b,c" is copied whole, its comma untouched. A
  // string with no closing quote runs to the end of the formula.
  size_t CopyString(size_t i) {
    size_t j = i + 1;
    while (j < f_.size()) {
      if (f_[j] == '"') {
        if (j + 1 < f_.size() && f_[j + 1] == '"') {
          j += 2;
          continue;
        }
        break;
      }
      ++j;
    }
    size_t end = j < f_.size() ? j + 1 : j;
    out_ += f_.substr(i, end - i);
    function_next_ = false;
    return end;
  }

  // Collects the name with doubled quotes made single, since Quoted doubles them again on output.
  // Without a closing quote and a "!" after it, the source text is copied as it stands.
  size_t QuotedPrefix(size_t i) {
    std::string name;
    size_t j = i + 1;
    bool closed = false;
    while (j < f_.size()) {
      if (f_[j] == '\'') {
        if (j + 1 < f_.size() && f_[j + 1] == '\'') {
          name += '\'';
          j += 2;
          continue;
        }
        closed = true;
        ++j;
        break;
      }
      name += f_[j++];
    }
    if (closed && j < f_.size() && f_[j] == '!') return Reference(name, j + 1);
    out_ += f_.substr(i, j - i);
    return j;
  }

  size_t BookPrefix(size_t i) {
    size_t close = f_.find(']', i);
    if (close == std::string_view::npos) {
      out_ += f_.substr(i);
      return f_.size();
    }
    size_t j = close + 1;
    while (j < f_.size() && (IsWordChar(f_[j]) || f_[j] == ':')) ++j;
    if (j < f_.size() && f_[j] == '!') return Reference(f_.substr(i, j - i), j + 1);
    // Brackets without a "!" after them are copied whole, so the comma in T[a,b] does not reach
    // Punctuation.
    out_ += f_.substr(i, j - i);
    return j;
  }

  size_t Word(size_t i) {
    size_t j = i;
    while (j < f_.size() && IsWordChar(f_[j])) ++j;
    if (j < f_.size() && f_[j] == '!') return Reference(f_.substr(i, j - i), j + 1);
    if (j < f_.size() && f_[j] == ':') {  // Sheet1:Sheet3!A1
      size_t k = j + 1;
      while (k < f_.size() && IsWordChar(f_[k])) ++k;
      // Only a "!" after the second name makes this a sheet range; in A1:B2 just A1 is copied here
      // and the colon goes to Punctuation.
      if (k > j + 1 && k < f_.size() && f_[k] == '!') return Reference(f_.substr(i, k - i), k + 1);
    }
    out_ += f_.substr(i, j - i);
    function_next_ = j < f_.size() && f_[j] == '(';
    return j;
  }

  // Sheet1:Sheet3!A1:B2 becomes $'Sheet1'.A1:$'Sheet3'.B2; with the single cell A1, that cell is
  // repeated after the second sheet.
  size_t Reference(std::string_view prefix_text, size_t pos) {
    ReferencePrefix p = SplitPrefix(prefix_text);
    size_t end = pos;
    while (end < f_.size() && IsReferenceChar(f_[end])) ++end;
    std::string_view ref = f_.substr(pos, end - pos);
    size_t colon = ref.find(':');
    std::string_view first = ref.substr(0, colon);
    std::string_view second = colon == std::string_view::npos ? first : ref.substr(colon + 1);

    std::string document;
    if (p.has_book) {
      std::string url = resolve_ ? resolve_(p.folder, p.book) : std::string();
      if (url.empty()) url = p.folder + p.book;
      document = Quoted(url) + "#";
    }
    out_ += document;
    // [Book.xlsx]!Total names no sheet and, with no resolver, becomes 'Book.xlsx'#Total.
    if (!p.first_sheet.empty()) out_ += "$" + Quoted(p.first_sheet) + ".";
    out_ += first;
    if (!p.last_sheet.empty()) {
      out_ += ":$" + Quoted(p.last_sheet) + ".";
      out_ += second;
    } else if (colon != std::string_view::npos) {
      out_ += ":";
      out_ += second;
    }
    function_next_ = false;
    return end;
  }

  void Punctuation(char c) {
    switch (c) {
      case '(':
        // SUM((A1,B1),C1) becomes SUM((A1~B1);C1): the outer parenthesis follows a word and is
        // pushed as 'f', the inner one as 'g'.
        nesting_.push_back(function_next_ ? 'f' : 'g');
        out_ += c;
        break;
      case '{':
        nesting_.push_back('{');
        out_ += c;
        break;
      case ')':
      case '}':
        if (!nesting_.empty()) nesting_.pop_back();
        out_ += c;
        break;
      case ',':
        // Between arguments and array columns a separator, elsewhere the union.
        out_ += (nesting_.empty() || nesting_.back() == 'g') ? '~' : ';';
        break;
      case ';':
        out_ += (!nesting_.empty() && nesting_.back() == '{') ? '|' : ';';
        break;
      default:
        out_ += c;
    }
    function_next_ = false;
  }

  std::string_view f_;
  // Held by reference, as f_ only views the caller's text: both must outlive Run.
  const WorkbookUrlResolver& resolve_;
  std::string out_;
  std::vector<char> nesting_;  // 'f' argument list, 'g' grouping, '{' inline array
  bool function_next_ = false;
};

}  // namespace

std::string ExcelFormulaToCalc(std::string_view formula, const WorkbookUrlResolver& resolve) {
  if (formula.empty() || formula.front() != '=') return std::string(formula);
  return Converter(formula, resolve).Run();
}

}  // namespace kelmor
