/*
 * Plays the part of a spreadsheet office in memory, so that workbook code can be tested without
 * one. Cells hold only their typed input. Each read classifies that input and, for a formula, runs
 * a lexer and a recursive evaluator over it, which may read further cells in the same way. The
 * office object owns the open workbooks, the saved files, the access log and the counters.
 * Connection objects share it and add only their own ids and connection state. Connection calls
 * log themselves first, then check for failure, and only then touch the shared state.
 */
#include "common/sheet/testing/fake_spreadsheet_app.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/data/text_tools.h"
#include "common/sheet/office_use.h"
#include "common/sheet/typed_input.h"

namespace kelmor {

namespace {

// ---- formulas of the fake office ----

struct FormulaError {
  std::string code;  // "#NAME?", "#VALUE!", "#DIV/0!", "#REF!"
};

struct CellRef {
  int row = 0, col = 0;
  size_t pos = 0, len = 0;  // where the cell text stands in the formula
};

// A default token is End, which is also what the lexer returns once the text is used up.
struct Token {
  enum Kind { Number, String, Ref, Name, Op, End } kind = End;
  std::string text;  // operator, name or string contents
  double number = 0;
  std::string book, sheet;  // a reference's prefix, empty when none
  CellRef first, last;
  bool range = false;
};

// Accepts a cell only when it fills the whole text, and writes row and col only on success.
// Letters count in base 26 with A as 1, so "AA1" is column 27 and "$B$12" is row 12, column 2.
bool ParseCell(std::string_view text, CellRef& cell) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  int col = 0;
  size_t letters = i;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[i++])) - 'A' + 1);
  // A fourth letter rules out a cell, so "ABCD1" is left to be read as a name.
  if (i == letters || i - letters > 3) return false;
  if (i < text.size() && text[i] == '$') ++i;
  size_t digits = i;
  int row = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
    row = row * 10 + (text[i++] - '0');
  if (i == digits || i != text.size() || row < 1) return false;
  cell.row = row;
  cell.col = col;
  return true;
}

// The "$" belongs to a word so that "$A$1" is scanned in one piece before it is tried as a cell.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}

// Cuts a formula into tokens on demand. It holds only a view, so the formula string must outlive
// it and stay unchanged while tokens are read.
class Lexer {
 public:
  // The leading "=" is skipped but still counted, so token positions are offsets into the complete
  // formula text.
  explicit Lexer(std::string_view formula) : f_(formula), i_(formula.starts_with("=") ? 1 : 0) {}

  Token Next() {
    while (i_ < f_.size() && f_[i_] == ' ') ++i_;
    Token t;
    if (i_ >= f_.size()) return t;
    char c = f_[i_];
    if (c == '"') {
      t.kind = Token::String;
      for (++i_; i_ < f_.size(); ++i_) {
        if (f_[i_] == '"') {
          // A doubled quote stands for one quote inside the string: "a""b" yields a"b. A single
          // one ends it.
          if (i_ + 1 < f_.size() && f_[i_ + 1] == '"') {
            t.text += '"';
            ++i_;
            continue;
          }
          ++i_;
          return t;
        }
        t.text += f_[i_];
      }
      throw FormulaError{"#NAME?"};
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      size_t start = i_;
      while (i_ < f_.size() && (std::isdigit(static_cast<unsigned char>(f_[i_])) || f_[i_] == '.'))
        ++i_;
      if (i_ < f_.size() && (f_[i_] == 'E' || f_[i_] == 'e')) {
        ++i_;
        if (i_ < f_.size() && (f_[i_] == '+' || f_[i_] == '-')) ++i_;
        while (i_ < f_.size() && std::isdigit(static_cast<unsigned char>(f_[i_]))) ++i_;
      }
      t.kind = Token::Number;
      // The scan above is loose and would take "1.2.3" as one piece; the conversion decides
      // whether it is a number.
      if (!TryParseDecimal(f_.substr(start, i_ - start), t.number)) throw FormulaError{"#NAME?"};
      return t;
    }
    // A quoted prefix may hold blanks and a workbook in brackets, as in '[Plan.ods]My Sheet'!A1. A
    // doubled apostrophe stands for one, so 'It''s'!A1 names the sheet It's.
    if (c == '\'') {
      std::string prefix;
      for (++i_; i_ < f_.size(); ++i_) {
        if (f_[i_] == '\'') {
          if (i_ + 1 < f_.size() && f_[i_ + 1] == '\'') {
            prefix += '\'';
            ++i_;
            continue;
          }
          break;
        }
        prefix += f_[i_];
      }
      i_ += 2;  // the quote and "!"
      // The length is tested first, so text that ends before the "!" raises the error instead of
      // being read past its end.
      if (i_ > f_.size() || f_[i_ - 1] != '!') throw FormulaError{"#NAME?"};
      return Reference(prefix);
    }
    if (c == '[') {
      size_t bang = f_.find('!', i_);
      if (bang == std::string_view::npos) throw FormulaError{"#NAME?"};
      std::string prefix(f_.substr(i_, bang - i_));
      i_ = bang + 1;
      return Reference(prefix);
    }
    if (IsWordChar(c)) {
      size_t start = i_;
      while (i_ < f_.size() && IsWordChar(f_[i_])) ++i_;
      std::string_view word = f_.substr(start, i_ - start);
      if (i_ < f_.size() && f_[i_] == '!') {
        ++i_;
        return Reference(std::string(word));
      }
      CellRef probe;
      // A word before "(" is a function name even when it has the shape of a cell: LOG10 would
      // otherwise be column LOG, row 10.
      bool call = i_ < f_.size() && f_[i_] == '(';
      if (!call && ParseCell(word, probe)) {
        // Goes back to the start of the word, because Reference reads the cell itself to record
        // its position and a possible range end.
        i_ = start;
        return Reference("");
      }
      t.kind = Token::Name;
      t.text = word;
      return t;
    }
    // Any other character becomes an operator unchecked; the evaluator rejects those it has no
    // rule for.
    t.kind = Token::Op;
    t.text = std::string(1, c);
    ++i_;
    return t;
  }

 private:
  // Expects i_ on the first character of the cell, behind any "!". The prefix "[Book1]Data" splits
  // into book "Book1" and sheet "Data"; a prefix without brackets is a sheet alone.
  Token Reference(const std::string& prefix) {
    Token t;
    t.kind = Token::Ref;
    std::string_view p = prefix;
    if (p.starts_with("[")) {
      size_t close = p.find(']');
      if (close == std::string_view::npos) throw FormulaError{"#REF!"};
      t.book = p.substr(1, close - 1);
      p.remove_prefix(close + 1);
    }
    t.sheet = p;
    t.first = Cell();
    // The end of a range takes no prefix of its own, so both corners lie on the same sheet.
    if (i_ < f_.size() && f_[i_] == ':') {
      ++i_;
      t.last = Cell();
      t.range = true;
    }
    return t;
  }

  CellRef Cell() {
    size_t start = i_;
    while (i_ < f_.size() && (std::isalnum(static_cast<unsigned char>(f_[i_])) || f_[i_] == '$'))
      ++i_;
    CellRef cell;
    if (!ParseCell(f_.substr(start, i_ - start), cell)) throw FormulaError{"#REF!"};
    cell.pos = start;
    cell.len = i_ - start;
    return cell;
  }

  std::string_view f_;
  size_t i_;
};

struct Value {
  enum Kind { Empty, Number, Text } kind = Empty;
  double number = 0;
  std::string text;
};

// An empty value counts as 0, and text counts if it parses as a number after trimming, so "5"+1 is
// 6. Other text ends the evaluation with "#VALUE!".
double AsNumber(const Value& v) {
  if (v.kind == Value::Number) return v.number;
  if (v.kind == Value::Empty) return 0;
  double x = 0;
  if (TryParseDecimal(Trim(v.text), x)) return x;
  throw FormulaError{"#VALUE!"};
}

std::string AsText(const Value& v) {
  if (v.kind == Value::Number) return CellNumberText(v.number);
  return v.text;
}

// Compares names without regard to ASCII case and returns the first match. The pointer goes into
// the vector, so it is lost once a workbook is added or removed.
FakeWorkbook* BookByName(std::vector<FakeWorkbook>& books, const std::string& name) {
  for (FakeWorkbook& b : books)
    if (LowerAscii(b.Name) == LowerAscii(name)) return &b;
  return nullptr;
}

// The index is 0-based, or -1 for no match, while the application interface counts sheets from 1.
int SheetIndexByName(const FakeWorkbook& book, const std::string& name) {
  for (size_t i = 0; i < book.Sheets.size(); ++i)
    if (LowerAscii(book.Sheets[i].Name) == LowerAscii(name)) return static_cast<int>(i);
  return -1;
}

// Recursive descent with one token of lookahead in token_. Each level calls the next tighter one:
// &, then + and -, then * and /, then ^, then signs, then operands. One object works on one
// formula at a time, so every referenced cell gets a fresh Evaluator, and errors leave as a
// FormulaError through all levels.
class Evaluator {
 public:
  Evaluator(std::vector<FakeWorkbook>& books, int depth) : books_(books), depth_(depth) {}

  // Takes a 0-based sheet but 1-based row and column. No result is kept between reads, so a
  // changed cell shows at once in all formulas that use it.
  Value Cell(FakeWorkbook& book, int sheet, int row, int col) {
    const auto& cells = book.Sheets.at(sheet).Cells;
    auto it = cells.find({row, col});
    if (it == cells.end()) return {};
    TypedInput typed = ClassifyTypedInput(it->second);
    switch (typed.kind) {
      case TypedInput::Empty:
        return {};
      case TypedInput::Number:
        return {Value::Number, typed.number, ""};
      case TypedInput::Text:
        return {Value::Text, 0, it->second};
      case TypedInput::Formula:
        // Each reference adds two to the depth, one for the cell and one for its formula. A chain
        // of 33 formula cells therefore still computes and a 34th gives "#REF!"; a loop ends the
        // same way instead of recursing without end.
        if (depth_ > 64) throw FormulaError{"#REF!"};  // a circular reference
        return Evaluator(books_, depth_ + 1).Formula(book, sheet, it->second);
    }
    return {};
  }

  Value Formula(FakeWorkbook& book, int sheet, const std::string& formula) {
    book_ = &book;
    sheet_ = sheet;
    lexer_ = std::make_unique<Lexer>(formula);
    // The parsing methods expect the current token to be loaded already, so the first one is
    // fetched here.
    Advance();
    Value v = Concatenation();
    // A complete expression may be followed by leftovers, as in "=1 2"; they make the whole
    // formula an error.
    if (token_.kind != Token::End) throw FormulaError{"#NAME?"};
    return v;
  }

 private:
  void Advance() { token_ = lexer_->Next(); }
  bool IsOp(const char* op) const { return token_.kind == Token::Op && token_.text == op; }

  // The loosest level, and so also the entry point for parentheses and SUM arguments. Without an &
  // the value passes through with its kind unchanged.
  Value Concatenation() {
    Value v = Additive();
    while (IsOp("&")) {
      Advance();
      v = {Value::Text, 0, AsText(v) + AsText(Additive())};
    }
    return v;
  }
  // Works from left to right, so 10-4-3 is 3. Operands turn into numbers only when an operator is
  // present; a lone text stays text.
  Value Additive() {
    Value v = Term();
    while (IsOp("+") || IsOp("-")) {
      bool plus = IsOp("+");
      Advance();
      double b = AsNumber(Term());
      v = {Value::Number, plus ? AsNumber(v) + b : AsNumber(v) - b, ""};
    }
    return v;
  }
  Value Term() {
    Value v = Power();
    while (IsOp("*") || IsOp("/")) {
      bool times = IsOp("*");
      Advance();
      double b = AsNumber(Power());
      if (!times && b == 0) throw FormulaError{"#DIV/0!"};
      v = {Value::Number, times ? AsNumber(v) * b : AsNumber(v) / b, ""};
    }
    return v;
  }
  // Groups from the left and takes signed operands, so 2^3^2 is 64 and -2^2 is 4.
  Value Power() {
    Value v = Unary();
    while (IsOp("^")) {
      Advance();
      v = {Value::Number, std::pow(AsNumber(v), AsNumber(Unary())), ""};
    }
    return v;
  }
  Value Unary() {
    if (IsOp("-")) {
      Advance();
      return {Value::Number, -AsNumber(Unary()), ""};
    }
    if (IsOp("+")) {
      Advance();
      // A plus sign converts nothing, so text behind it stays text, whereas a minus needs a
      // number.
      return Unary();
    }
    return Primary();
  }
  Value Primary() {
    // Copied because Advance overwrites token_. On return the lookahead stands behind the operand,
    // which the loops of the callers rely on.
    Token t = token_;
    Advance();
    switch (t.kind) {
      case Token::Number:
        return {Value::Number, t.number, ""};
      case Token::String:
        return {Value::Text, 0, t.text};
      case Token::Ref: {
        // A range has no single value; only Sum takes one as a direct argument.
        if (t.range) throw FormulaError{"#VALUE!"};
        auto [book, sheet] = Target(t);
        Value v = Evaluator(books_, depth_ + 1).Cell(*book, sheet, t.first.row, t.first.col);
        // A reference to an empty cell yields the number 0, so "=A1" on a blank A1 is numeric and
        // not empty.
        if (v.kind == Value::Empty) return {Value::Number, 0, ""};
        return v;
      }
      case Token::Name:
        if (LowerAscii(t.text) == "sum" && IsOp("(")) return Sum();
        throw FormulaError{"#NAME?"};
      case Token::Op:
        if (t.text == "(") {
          Value v = Concatenation();
          if (!IsOp(")")) throw FormulaError{"#NAME?"};
          Advance();
          return v;
        }
        break;
      case Token::End:
        break;
    }
    throw FormulaError{"#NAME?"};
  }

  // Entered with "(" as the current token. Ranges add only their numeric cells, so 2, "x" and 5
  // sum to 7, while any other argument must convert to a number or raises "#VALUE!". An error
  // inside a range cell ends the sum, and SUM() is 0.
  Value Sum() {
    Advance();  // "("
    double total = 0;
    while (!IsOp(")")) {
      if (token_.kind == Token::Ref && token_.range) {
        Token t = token_;
        Advance();
        auto [book, sheet] = Target(t);
        // The corners may come in either order: B3:A1 covers the same cells as A1:B3.
        for (int r = std::min(t.first.row, t.last.row); r <= std::max(t.first.row, t.last.row); ++r)
          for (int c = std::min(t.first.col, t.last.col); c <= std::max(t.first.col, t.last.col);
               ++c) {
            Value v = Evaluator(books_, depth_ + 1).Cell(*book, sheet, r, c);
            if (v.kind == Value::Number) total += v.number;
          }
      } else {
        total += AsNumber(Concatenation());
      }
      if (IsOp(","))
        Advance();
      else if (!IsOp(")"))
        throw FormulaError{"#NAME?"};
    }
    Advance();
    return {Value::Number, total, ""};
  }

  // Resolves a reference against the workbook and sheet that hold the formula wherever its prefix
  // is silent. The sheet returned is 0-based.
  std::pair<FakeWorkbook*, int> Target(const Token& t) {
    FakeWorkbook* book = t.book.empty() ? book_ : BookByName(books_, t.book);
    if (!book) throw FormulaError{"#REF!"};
    int sheet = t.sheet.empty() ? sheet_ : SheetIndexByName(*book, t.sheet);
    if (sheet < 0) throw FormulaError{"#REF!"};
    return {book, sheet};
  }

  std::vector<FakeWorkbook>& books_;
  int depth_;
  FakeWorkbook* book_ = nullptr;
  int sheet_ = 0;
  std::unique_ptr<Lexer> lexer_;
  Token token_;
};

// Text that the fake office shows or gives as the value of a cell, or a FormulaError.
Value Compute(std::vector<FakeWorkbook>& books, FakeWorkbook& book, int sheet, int row, int col) {
  return Evaluator(books, 0).Cell(book, sheet, row, col);
}

// Moves the references to rows at or below Row of the target sheet one row down.
std::string ShiftReferences(const std::string& formula, std::vector<FakeWorkbook>& books,
                            const FakeWorkbook& own_book, int own_sheet,
                            const FakeWorkbook& target_book, int target_sheet, int row) {
  // Collected in text order, which the replacement below depends on. With row 5, "=A9+B3+$C$5"
  // becomes "=A10+B3+$C$6".
  std::vector<CellRef> moved;
  try {
    Lexer lexer(formula);
    for (Token t = lexer.Next(); t.kind != Token::End; t = lexer.Next()) {
      if (t.kind != Token::Ref) continue;
      const FakeWorkbook* book = t.book.empty() ? &own_book : BookByName(books, t.book);
      // A workbook that is not open gives null here and so never matches the target.
      if (book != &target_book) continue;
      int sheet = t.sheet.empty() ? own_sheet : SheetIndexByName(*book, t.sheet);
      if (sheet != target_sheet) continue;
      if (t.first.row >= row) moved.push_back(t.first);
      // The corners move independently, so a row inserted at 5 widens A1:A9 to A1:A10.
      if (t.range && t.last.row >= row) moved.push_back(t.last);
    }
  } catch (const FormulaError&) {
    return formula;  // a broken formula stays as it is
  }
  std::string out = formula;
  // Goes from right to left, since a new row number can be longer (A9 to A10) and would spoil the
  // recorded positions of everything behind it.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    std::string cell = out.substr(it->pos, it->len);
    size_t digits = cell.find_first_of("0123456789");
    // Only the digits are replaced; the column and any "$" signs stay as typed.
    cell = cell.substr(0, digits) + std::to_string(it->row + 1);
    out.replace(it->pos, it->len, cell);
  }
  return out;
}

// Backslashes are turned first because std::filesystem splits on them only on Windows.
// "C:\data\Plan.ods" gives "Plan.ods" on every platform.
std::string FileNameOf(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return std::filesystem::path(p).filename().string();
}

}  // namespace

// ---- the office ----

FakeWorkbook& FakeOffice::AddBook(const std::string& name, const std::string& path,
                                  const std::vector<std::string>& sheets) {
  // Always appends, whatever ListsNewestFirst says. The returned reference holds only until Books
  // changes again.
  FakeWorkbook book;
  book.Key = NextKey++;
  book.Name = name;
  book.Path = path;
  for (const std::string& s : sheets) book.Sheets.push_back({s, {}});
  Books.push_back(std::move(book));
  return Books.back();
}

FakeWorkbook& FakeOffice::AddFile(const std::string& path, const std::vector<std::string>& sheets) {
  // Creates the entry or reuses the one at this path. Name, path and sheets are set anew, while
  // the other fields of an existing entry, such as ReadOnly, stay.
  FakeWorkbook& file = Files[path];
  file.Name = FileNameOf(path);
  file.Path = path;
  file.Sheets.clear();
  for (const std::string& s : sheets) file.Sheets.push_back({s, {}});
  return file;
}

FakeWorkbook* FakeOffice::FindBook(const std::string& name) {
  return BookByName(Books, name);
}

void FakeOffice::Put(const std::string& book, int sheet, int row, int col,
                     const std::string& input) {
  FakeWorkbook* b = FindBook(book);
  if (!b) {
    // When no open workbook has this name, the text is taken as the path of a saved file, which
    // must match exactly.
    auto file = Files.find(book);
    if (file == Files.end()) throw SheetError("no workbook " + book);
    b = &file->second;
  }
  // Empty input removes the entry, so a cleared cell does not count as used.
  if (input.empty())
    b->Sheets.at(sheet - 1).Cells.erase({row, col});
  else
    b->Sheets.at(sheet - 1).Cells[{row, col}] = input;
}

std::string FakeOffice::Input(const std::string& book, int sheet, int row, int col) const {
  for (const FakeWorkbook& b : Books)
    if (LowerAscii(b.Name) == LowerAscii(book)) {
      const auto& cells = b.Sheets.at(sheet - 1).Cells;
      auto it = cells.find({row, col});
      return it == cells.end() ? "" : it->second;
    }
  throw SheetError("no workbook " + book);
}

std::string FakeOffice::Value(const std::string& book, int sheet, int row, int col) const {
  // The evaluator takes a non-const list but only reads it, so the cast changes nothing in the
  // office.
  auto& books = const_cast<std::vector<FakeWorkbook>&>(Books);
  FakeWorkbook* b = BookByName(books, book);
  if (!b) throw SheetError("no workbook " + book);
  try {
    return AsText(Compute(books, *b, sheet - 1, row, col));
  } catch (const FormulaError& e) {
    return e.code;
  }
}

std::vector<FakeAccess> FakeOffice::Accesses(const std::string& op) const {
  std::vector<FakeAccess> out;
  for (const FakeAccess& a : Log)
    if (a.Op == op) out.push_back(a);
  return out;
}

// ---- one connection ----

FakeSpreadsheetApp::FakeSpreadsheetApp(std::shared_ptr<FakeOffice> office)
    : office_(std::move(office)) {
  // Gives each connection its own id range: the workbook with key 3 is 1003 on the first
  // connection and 2003 on the second. An id therefore never equals 0, which Access takes as "no
  // workbook".
  id_offset_ = 1000 * ++office_->Connections;
}

bool FakeSpreadsheetApp::Fails(const FakeAccess& access) const {
  // An empty FailWhen has to be tested first, as calling an empty std::function throws.
  return office_->FailWhen && office_->FailWhen(access);
}

void FakeSpreadsheetApp::Access(const std::string& op, BookId book, int sheet, int row, int col,
                                std::string_view text) {
  // Logged before any check, so failed calls appear in the log too. Callers run this before they
  // change anything; the entry thus carries the workbook's name from before a rename or close, and
  // an injected failure leaves the office as it was.
  FakeAccess access{op, book ? NameOf(book) : "", sheet, row, col, std::string(text)};
  office_->Log.push_back(access);
  if (!Connected()) throw SheetError(op + ": not connected");
  if (Fails(access)) throw SheetError(op + ": failure injected by the test");
}

std::string FakeSpreadsheetApp::NameOf(BookId book) const {
  for (const FakeWorkbook& b : office_->Books)
    if (IdOf(b) == book) return b.Name;
  // An unknown id gets a placeholder instead of an exception, so the access can still be logged;
  // Book raises the error afterwards.
  return "?";
}

// Matches only ids of this connection. The reference is valid until the list of open workbooks
// changes.
FakeWorkbook& FakeSpreadsheetApp::Book(BookId book) {
  for (FakeWorkbook& b : office_->Books)
    if (IdOf(b) == book) return b;
  throw SheetError("workbook " + std::to_string(book) + " is not open");
}

// Turns the 1-based sheet number into an element after a range check. Several methods call it for
// the check alone.
FakeSheet& FakeSpreadsheetApp::SheetOf(BookId book, int sheet) {
  FakeWorkbook& b = Book(book);
  if (sheet < 1 || sheet > static_cast<int>(b.Sheets.size()))
    throw SheetError("workbook has no sheet " + std::to_string(sheet));
  return b.Sheets[sheet - 1];
}

bool FakeSpreadsheetApp::Attach(std::string& error) {
  // Logged by hand, because Access would throw for a connection that does not exist yet.
  FakeAccess access{"Attach", "", 0, 0, 0, ""};
  office_->Log.push_back(access);
  if (!office_->Running || Fails(access)) {
    error = "no office is running";
    return false;
  }
  connected_ = true;
  started_here_ = false;
  generation_ = office_->Generation;
  return true;
}

bool FakeSpreadsheetApp::Start(bool headless, std::string& error) {
  FakeAccess access{"Start", "", 0, 0, 0, headless ? "headless" : "visible"};
  office_->Log.push_back(access);
  LastStartHeadless = headless;
  if (!office_->CanStart || Fails(access)) {
    error = "the office did not come up";
    return false;
  }
  // Must be worked out before Running is set below. An office that already runs, or a start handed
  // over to another instance, does not count as started here.
  started_here_ = !office_->Running && !office_->StartHandsOver;
  // Only an office of its own begins hidden; one that was joined keeps its windows as they are.
  if (started_here_) office_->Visible = false;
  office_->Running = true;
  connected_ = true;
  generation_ = office_->Generation;
  return true;
}

bool FakeSpreadsheetApp::Connected() const {
  // The generation matters after a quit and restart: the office runs again, but a connection from
  // generation 0 stays dead once the count is 1.
  return connected_ && office_->Running && generation_ == office_->Generation;
}

std::string FakeSpreadsheetApp::Version() {
  Access("Version");
  return office_->VersionText;
}

void FakeSpreadsheetApp::Show() {
  Access("Show");
  office_->Visible = true;
  for (FakeWorkbook& b : office_->Books) b.Visible = true;
}

// Ends the office for every connection. Contents that were not saved go with Books, while Files
// remain and can be opened again later.
void FakeSpreadsheetApp::Quit() {
  Access("Quit");
  office_->Running = false;
  office_->Books.clear();
  ++office_->Generation;
  ++office_->QuitCount;
  connected_ = false;
}

std::vector<WorkbookInfo> FakeSpreadsheetApp::Workbooks() {
  Access("Workbooks");
  std::vector<WorkbookInfo> list;
  for (const FakeWorkbook& b : office_->Books) list.push_back({IdOf(b), b.Name, b.Path});
  return list;
}

WorkbookInfo FakeSpreadsheetApp::AddWorkbook() {
  Access("AddWorkbook");
  // Takes the lowest free number, so the name of a closed "Untitled 1" is used again.
  int untitled = 1;
  while (office_->FindBook("Untitled " + std::to_string(untitled))) ++untitled;
  FakeWorkbook book;
  book.Key = office_->NextKey++;
  book.Name = "Untitled " + std::to_string(untitled);
  book.Sheets.push_back({"Sheet1", {}});
  book.Visible = office_->Visible;
  auto at = office_->ListsNewestFirst ? office_->Books.begin() : office_->Books.end();
  // The reference comes from insert itself, since inserting may move the elements already in the
  // list.
  FakeWorkbook& added = *office_->Books.insert(at, std::move(book));
  return {IdOf(added), added.Name, added.Path};
}

WorkbookInfo FakeSpreadsheetApp::OpenWorkbook(const std::string& path) {
  Access("OpenWorkbook", 0, 0, 0, 0, path);
  // A path that is already open returns the existing workbook with its unsaved edits. Workbooks
  // without a path are passed over.
  for (const FakeWorkbook& b : office_->Books)
    if (!b.Path.empty() && b.Path == path) return {IdOf(b), b.Name, b.Path};
  auto file = office_->Files.find(path);
  if (file == office_->Files.end())
    throw SheetError("the file does not exist", SheetErrorKind::FileNotFound);
  // A copy, so edits reach the stored file only through a save.
  FakeWorkbook book = file->second;
  book.Key = office_->NextKey++;
  book.Name = FileNameOf(path);
  book.Path = path;
  // An unattended run opens workbooks hidden, also in an office a user sees.
  book.Visible = office_->Visible && CurrentOfficeUse() == OfficeUse::ForUser;
  auto at = office_->ListsNewestFirst ? office_->Books.begin() : office_->Books.end();
  FakeWorkbook& opened = *office_->Books.insert(at, std::move(book));
  return {IdOf(opened), opened.Name, opened.Path};
}

void FakeSpreadsheetApp::SaveWorkbook(BookId book) {
  Access("SaveWorkbook", book);
  FakeWorkbook& b = Book(book);
  if (b.Path.empty()) throw SheetError("the workbook was never saved to a file");
  if (b.ReadOnly) throw SheetError("LibreOffice opened it read-only: the file is read-only");
  // Stores a snapshot; later edits to the open workbook need another save.
  office_->Files[b.Path] = b;
}

bool FakeSpreadsheetApp::ReadOnly(BookId book) {
  Access("ReadOnly", book);
  return Book(book).ReadOnly;
}

void FakeSpreadsheetApp::CloseWorkbook(BookId book) {
  Access("CloseWorkbook", book);
  // Read before the erase, which moves elements around in the vector, and it also raises the error
  // for an id that is not open.
  const int key = Book(book).Key;
  std::erase_if(office_->Books, [key](const FakeWorkbook& b) { return b.Key == key; });
}

void FakeSpreadsheetApp::SaveWorkbookAs(BookId book, const std::string& path) {
  Access("SaveWorkbookAs", book, 0, 0, 0, path);
  FakeWorkbook& b = Book(book);
  // The key stays, so ids handed out earlier still find the workbook under its new name. A file
  // already stored at the path is replaced.
  b.Path = path;
  b.Name = FileNameOf(path);
  office_->Files[path] = b;
}

int FakeSpreadsheetApp::SheetCount(BookId book) {
  Access("SheetCount", book);
  return static_cast<int>(Book(book).Sheets.size());
}

std::string FakeSpreadsheetApp::SheetName(BookId book, int sheet) {
  Access("SheetName", book, sheet);
  return SheetOf(book, sheet).Name;
}

void FakeSpreadsheetApp::SetSheetName(BookId book, int sheet, const std::string& name) {
  Access("SetSheetName", book, sheet, 0, 0, name);
  FakeSheet& target = SheetOf(book, sheet);
  if (name.empty() || name.find_first_of("[]*?:/\\") != std::string::npos)
    throw SheetError("sheet name not accepted: " + name);
  int other = SheetIndexByName(Book(book), name);
  // The sheet's own index is let through, so a change of case such as "data" to "Data" is no
  // clash.
  if (other >= 0 && other != sheet - 1) throw SheetError("sheet name taken: " + name);
  target.Name = name;
}

int FakeSpreadsheetApp::AddSheet(BookId book) {
  Access("AddSheet", book);
  FakeWorkbook& b = Book(book);
  std::string name;
  // Starts one above the sheet count and skips taken names: two sheets, one of them called
  // "Sheet3", lead to "Sheet4".
  for (size_t k = b.Sheets.size() + 1;; ++k) {
    name = "Sheet" + std::to_string(k);
    if (SheetIndexByName(b, name) < 0) break;
  }
  b.Sheets.push_back({name, {}});
  return static_cast<int>(b.Sheets.size());
}

void FakeSpreadsheetApp::DeleteSheet(BookId book, int sheet) {
  Access("DeleteSheet", book, sheet);
  FakeWorkbook& b = Book(book);
  SheetOf(book, sheet);
  if (b.Sheets.size() <= 1) throw SheetError("the only sheet cannot be deleted");
  // Sheets behind the deleted one move down by one number.
  b.Sheets.erase(b.Sheets.begin() + (sheet - 1));
}

void FakeSpreadsheetApp::ActivateSheet(BookId book, int sheet) {
  Access("ActivateSheet", book, sheet);
  SheetOf(book, sheet);
  Book(book).ActiveSheet = sheet;
}

std::string FakeSpreadsheetApp::CellValue(BookId book, int sheet, int row, int col) {
  Access("CellValue", book, sheet, row, col);
  SheetOf(book, sheet);
  if (row < 1 || col < 1) throw SheetError("no such cell");
  try {
    return AsText(Compute(office_->Books, Book(book), sheet - 1, row, col));
  } catch (const FormulaError& e) {
    // Here a formula error is an exception, while CellText returns the same code as text.
    throw SheetError("the cell's formula gives " + e.code);
  }
}

std::string FakeSpreadsheetApp::CellText(BookId book, int sheet, int row, int col) {
  Access("CellText", book, sheet, row, col);
  SheetOf(book, sheet);
  if (row < 1 || col < 1) throw SheetError("no such cell");
  try {
    return AsText(Compute(office_->Books, Book(book), sheet - 1, row, col));
  } catch (const FormulaError& e) {
    return e.code;
  }
}

// Stores the input unexamined. A broken formula is accepted and shows its error only when the cell
// is read.
void FakeSpreadsheetApp::SetCell(BookId book, int sheet, int row, int col, std::string_view input) {
  Access("SetCell", book, sheet, row, col, input);
  FakeSheet& s = SheetOf(book, sheet);
  if (row < 1 || col < 1) throw SheetError("no such cell");
  if (input.empty())
    s.Cells.erase({row, col});
  else
    s.Cells[{row, col}] = std::string(input);
}

CellPosition FakeSpreadsheetApp::LastUsedCell(BookId book, int sheet) {
  Access("LastUsedCell", book, sheet);
  // Row and column are maximised separately, so cells (7,1) and (2,4) give (7,4), which may itself
  // be empty. A sheet without cells gives (1,1).
  CellPosition last{1, 1};
  for (const auto& [position, input] : SheetOf(book, sheet).Cells) {
    last.Row = std::max(last.Row, position.first);
    last.Col = std::max(last.Col, position.second);
  }
  return last;
}

void FakeSpreadsheetApp::InsertRow(BookId book, int sheet, int row) {
  Access("InsertRow", book, sheet, row);
  FakeWorkbook& target = Book(book);
  SheetOf(book, sheet);
  if (row < 1) throw SheetError("no such row");
  // Goes through all open workbooks, because a formula anywhere may point into the target sheet.
  // Stored files are left alone.
  for (FakeWorkbook& b : office_->Books)
    for (size_t s = 0; s < b.Sheets.size(); ++s)
      for (auto& [position, input] : b.Sheets[s].Cells)
        if (ClassifyTypedInput(input).kind == TypedInput::Formula)
          input = ShiftReferences(input, office_->Books, b, static_cast<int>(s), target, sheet - 1,
                                  row);
  // Built as a new map because map keys cannot be changed in place. With row 3, the old row 3
  // becomes row 4 and row 3 is left empty.
  std::map<std::pair<int, int>, std::string> moved;
  for (auto& [position, input] : target.Sheets[sheet - 1].Cells) {
    auto [r, c] = position;
    moved[{r >= row ? r + 1 : r, c}] = input;
  }
  target.Sheets[sheet - 1].Cells = std::move(moved);
}

void FakeSpreadsheetApp::Recalculate(BookId book) {
  Access("Recalculate", book);
  // Values are computed at every read, so there is nothing to refresh; the lookup only raises the
  // error for a workbook that is not open.
  Book(book);
}

SpreadsheetFactory FakeSpreadsheetFactory(std::shared_ptr<FakeOffice> office,
                                          std::vector<std::string>* identifiers) {
  // Each call makes a new connection with its own ids on the shared office, which the captured
  // pointer keeps alive. The identifier list is held as a plain pointer and must outlive the
  // factory.
  return [office, identifiers](const std::string& identifier) -> std::unique_ptr<SpreadsheetApp> {
    if (identifiers) identifiers->push_back(identifier);
    return std::make_unique<FakeSpreadsheetApp>(office);
  };
}

}  // namespace kelmor
