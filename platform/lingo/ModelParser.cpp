/*
 * Reads model text in two passes. Tokenize turns characters into tokens, upper-casing names,
 * dropping '!' comments and recording line numbers, and ends the list with an End token. Parser
 * then reads those tokens by recursive descent into ModelText: set declarations, statements, and
 * the DATA relations. A depth guard bounds recursion while parsing, and Seal bounds the height of
 * each finished tree so that later recursive walks such as Canonical stay shallow. Any error
 * throws ModelSyntaxError carrying the line of the offending token.
 */
#include "platform/lingo/ModelParser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "base/cnumbertext/CNumberText.h"

namespace lingo {

namespace {

// Nesting deeper than this is no model anyone writes by hand; refusing it
// keeps a damaged file from exhausting the stack.
constexpr int kMaxDepth = 64;
// Walking a tree (its canonical text, its release) recurses once per level;
// a chain like "h+h+...+h" is read without recursion but is as tall as it
// is long. The cropping model is a few levels tall.
constexpr int kMaxHeight = 256;

struct Token {
  enum class Kind { Name, Function, Number, Punct, End };
  Kind kind = Kind::End;
  std::string Text;  // names upper case; punctuation as written ("..", "<=")
  int Line = 1;
};

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Example: "CROPS /1..36/" yields Name CROPS, Punct "/", Number "1", Punct "..", Number "36",
// Punct "/", then End.
std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    // Newlines inside a comment still advance the line count, so later errors report the right
    // line.
    if (c == '!') {  // comment up to and including the next ';'
      while (i < s.size() && s[i] != ';') {
        if (s[i] == '\n') ++line;
        ++i;
      }
      if (i == s.size()) throw ModelSyntaxError(line, "comment without closing ';'");
      ++i;
      continue;
    }
    Token t;
    t.Line = line;
    if (IsNameStart(c)) {
      size_t b = i;
      while (i < s.size() && IsNameChar(s[i]))
        ++i;
      t.kind = Token::Kind::Name;
      t.Text = Upper(s.substr(b, i - b));
    } else if (c == '@') {
      size_t b = ++i;
      while (i < s.size() && IsNameChar(s[i]))
        ++i;
      if (i == b) throw ModelSyntaxError(line, "'@' without a function name");
      t.kind = Token::Kind::Function;
      t.Text = "@" + Upper(s.substr(b, i - b));
    } else if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) {
      size_t b = i;
      while (i < s.size() && IsDigit(s[i]))
        ++i;
      // "1..36": the first '.' belongs to the range, not to the number.
      if (i < s.size() && s[i] == '.' && !(i + 1 < s.size() && s[i + 1] == '.')) {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
          ++i;
      }
      // The exponent is taken only when digits follow, so in "2e" the number is "2" and "E"
      // becomes a separate name.
      if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < s.size() && IsDigit(s[k])) {
          i = k;
          while (i < s.size() && IsDigit(s[i]))
            ++i;
        }
      }
      t.kind = Token::Kind::Number;
      t.Text = std::string(s.substr(b, i - b));
    } else {
      // The two-character forms are tried first so "<=" is not read as "<" followed by "=".
      static const char* const kTwo[] = {"..", "<=", ">=", "=<", "=>"};
      t.kind = Token::Kind::Punct;
      bool two = false;
      if (i + 1 < s.size()) {
        for (const char* p : kTwo) {
          if (s[i] == p[0] && s[i + 1] == p[1]) {
            t.Text = p;
            two = true;
            break;
          }
        }
      }
      if (two) {
        i += 2;
      } else if (std::string_view("()/,:;=<>+-*^|").find(c) != std::string_view::npos) {
        t.Text = std::string(1, c);
        ++i;
      } else {
        char buf[48];
        // The byte's code is reported instead of the byte, so control characters stay readable in
        // the message.
        std::snprintf(buf, sizeof buf, "unexpected character (code %u)",
                      static_cast<unsigned>(static_cast<unsigned char>(c)));
        throw ModelSyntaxError(line, buf);
      }
    }
    out.push_back(std::move(t));
  }
  // The End token carries the last line, so errors at end of file report that line.
  Token end;
  end.Line = line;
  out.push_back(end);
  return out;
}

// Every spelling folds into one of three forms, so a strict '<' is read as '<='; callers pass only
// tokens that IsRelop accepts.
std::string Relop(const std::string& p) {
  if (p == "<" || p == "<=" || p == "=<") return "<=";
  if (p == ">" || p == ">=" || p == "=>") return ">=";
  return "=";
}

bool IsRelop(const Token& t) {
  return t.kind == Token::Kind::Punct && (t.Text == "=" || t.Text == "<" || t.Text == "<=" || t.Text == "=<" ||
                                          t.Text == ">" || t.Text == ">=" || t.Text == "=>");
}

// These functions open with a set scope, "SET(I,J):", before their body.
bool IsSetLoop(const std::string& f) {
  return f == "@SUM" || f == "@FOR" || f == "@MAX" || f == "@MIN" || f == "@PROD" || f == "@SIZE";
}

// Each advance of pos_ consumes a token that is not End, so Cur always stays within t_.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  // "MODEL:" is optional, sections may appear in any order and may repeat, and anything else is a
  // statement that must end with ';'; END counts only as the final token.
  ModelText Model() {
    ModelText m;
    if (IsName("MODEL") && PeekPunct(1, ":")) pos_ += 2;
    bool ended = false;
    while (!AtEnd()) {
      if (IsName("SETS") && PeekPunct(1, ":")) {
        pos_ += 2;
        while (!IsName("ENDSETS")) {
          if (AtEnd()) Fail("SETS section without ENDSETS");
          m.Sets.push_back(SetDeclaration());
        }
        ++pos_;
      } else if (IsName("DATA") && PeekPunct(1, ":")) {
        pos_ += 2;
        while (!IsName("ENDDATA")) {
          if (AtEnd()) Fail("DATA section without ENDDATA");
          m.Data.push_back(DataStatement());
        }
        ++pos_;
      } else if (IsName("END") && Peek(1).kind == Token::Kind::End) {
        ++pos_;
        ended = true;
      } else {
        m.Statements.push_back(Statement());
        ExpectPunct(";");
      }
    }
    if (!ended) Fail("model without END");
    return m;
  }

 private:
  const Token& Cur() const { return t_[pos_]; }
  // Look-ahead is clamped to the End token, so peeking beyond the input yields End.
  const Token& Peek(size_t k) const { return t_[std::min(pos_ + k, t_.size() - 1)]; }
  bool AtEnd() const { return Cur().kind == Token::Kind::End; }
  bool IsName(const char* n) const { return Cur().kind == Token::Kind::Name && Cur().Text == n; }
  bool IsPunct(const char* p) const { return Cur().kind == Token::Kind::Punct && Cur().Text == p; }
  bool PeekPunct(size_t k, const char* p) const { return Peek(k).kind == Token::Kind::Punct && Peek(k).Text == p; }
  [[noreturn]] void Fail(const std::string& what) const { throw ModelSyntaxError(Cur().Line, what); }
  std::string Describe() const { return AtEnd() ? std::string("end of file") : "'" + Cur().Text + "'"; }
  void ExpectPunct(const char* p) {
    if (!IsPunct(p)) Fail(std::string("expected '") + p + "' but found " + Describe());
    ++pos_;
  }
  std::string ExpectName() {
    if (Cur().kind != Token::Kind::Name) Fail("expected a name but found " + Describe());
    return t_[pos_++].Text;
  }
  // With nine digits at most, the value stays below 10^9 and std::stoll cannot overflow; "1.0" and
  // "1e2" are refused because every character must be a digit.
  long long ExpectWholeNumber() {
    const Token& tk = Cur();
    if (tk.kind != Token::Kind::Number || tk.Text.size() > 9 || !std::all_of(tk.Text.begin(), tk.Text.end(), IsDigit)) {
      Fail("expected a whole number of at most nine digits but found " + Describe());
    }
    ++pos_;
    return std::stoll(tk.Text);
  }

  // Counts the active Expression, Unary and Primary frames, and the destructor undoes the count
  // even when Fail throws. Each parenthesis adds three frames, so about 21 nested parentheses
  // exceed 64.
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxDepth) p_.Fail("expression nested too deeply");
    }
    ~DepthGuard() { --p_.depth_; }
    Parser& p_;
  };

  // Children are sealed before their parent, so Height is one more than the tallest child. A sum
  // "h+h+...+h" of n terms has height n and fails at 257 terms.
  void Seal(Expr& e) const {
    for (const Expr& a : e.Args)
      e.Height = std::max(e.Height, a.Height + 1);
    if (e.Height > kMaxHeight) Fail("expression too long or nested too deeply");
  }

  // Accepts "NAME /a..b/" or "NAME(P,Q)", then optional ": ATTR, ..." and a closing ';'; First may
  // exceed Last here.
  SetDecl SetDeclaration() {
    SetDecl d;
    d.Name = ExpectName();
    if (IsPunct("/")) {
      ++pos_;
      d.Primitive = true;
      d.First = ExpectWholeNumber();
      if (!IsPunct("..")) Fail("only member ranges 'first..last' are supported in set " + d.Name);
      ++pos_;
      d.Last = ExpectWholeNumber();
      ExpectPunct("/");
    } else if (IsPunct("(")) {
      ++pos_;
      d.Primitive = false;
      d.Parents.push_back(ExpectName());
      while (IsPunct(",")) {
        ++pos_;
        d.Parents.push_back(ExpectName());
      }
      ExpectPunct(")");
      if (IsPunct("/")) Fail("explicit members of derived set " + d.Name + " are not supported");
    } else {
      Fail("set " + d.Name + " has neither members nor parent sets");
    }
    if (IsPunct(":")) {
      ++pos_;
      d.Attributes.push_back(ExpectName());
      while (IsPunct(",")) {
        ++pos_;
        d.Attributes.push_back(ExpectName());
      }
    }
    ExpectPunct(";");
    return d;
  }

  // Both sides are Primary, so both "PRICE = @POINTER(1)" and "@POINTER(6) = WR" fit.
  Expr DataStatement() {
    Expr r;
    r.kind = Expr::Kind::Relation;
    r.Text = "=";
    r.Args.push_back(Primary());
    if (!IsPunct("=")) Fail("expected '=' in the DATA section but found " + Describe());
    ++pos_;
    r.Args.push_back(Primary());
    ExpectPunct(";");
    Seal(r);
    return r;
  }

  // A statement of the model section: "MAX = expr", "MIN = expr", or a
  // constraint "expr relop expr", or a bare function call such as @FOR/@BND.
  Expr Statement() {
    // MAX and MIN count as an objective only when '=' follows them.
    if ((IsName("MAX") || IsName("MIN")) && PeekPunct(1, "=")) {
      Expr o;
      o.kind = Expr::Kind::Objective;
      o.Text = Cur().Text;
      pos_ += 2;
      o.Args.push_back(Expression());
      Seal(o);
      return o;
    }
    return Constraint();
  }

  Expr Constraint() {
    Expr left = Expression();
    // Without a relational operator, the expression stands alone as a statement, as @FOR(...)
    // does.
    if (!IsRelop(Cur())) return left;
    Expr r;
    r.kind = Expr::Kind::Relation;
    r.Text = Relop(Cur().Text);
    ++pos_;
    r.Args.push_back(std::move(left));
    r.Args.push_back(Expression());
    Seal(r);
    return r;
  }

  Expr Binary(Expr a, const std::string& op, Expr b) {
    Expr e;
    e.kind = Expr::Kind::Binary;
    e.Text = op;
    e.Args.push_back(std::move(a));
    e.Args.push_back(std::move(b));
    Seal(e);
    return e;
  }

  // The loop builds a left-deep tree: "a-b-c" becomes ((a-b)-c), growing in height but not in
  // recursion depth.
  Expr Expression() {
    DepthGuard g(*this);
    Expr e = Term();
    while (IsPunct("+") || IsPunct("-")) {
      std::string op = t_[pos_++].Text;
      e = Binary(std::move(e), op, Term());
    }
    return e;
  }

  Expr Term() {
    Expr e = Unary();
    while (IsPunct("*") || IsPunct("/")) {
      std::string op = t_[pos_++].Text;
      e = Binary(std::move(e), op, Unary());
    }
    return e;
  }

  // '^' binds tighter than a sign and groups to the right: "-a^b^c" becomes -(a^(b^c)).
  Expr Unary() {
    DepthGuard g(*this);
    if (IsPunct("-") || IsPunct("+")) {
      Expr u;
      u.kind = Expr::Kind::Unary;
      u.Text = t_[pos_++].Text;
      u.Args.push_back(Unary());
      Seal(u);
      return u;
    }
    Expr base = Primary();
    if (IsPunct("^")) {
      ++pos_;
      return Binary(std::move(base), "^", Unary());
    }
    return base;
  }

  Expr Primary() {
    DepthGuard g(*this);
    const Token& tk = Cur();
    if (tk.kind == Token::Kind::Number) {
      Expr e;
      e.kind = Expr::Kind::Number;
      const std::optional<double> value = CTextToDouble(tk.Text);
      // A number the converter cannot represent becomes a syntax error, not an infinity.
      if (!value) Fail("number out of range: " + Describe());
      e.Value = *value;
      ++pos_;
      return e;
    }
    if (tk.kind == Token::Kind::Name) {
      Expr e;
      e.kind = Expr::Kind::Name;
      e.Text = tk.Text;
      ++pos_;
      // A name followed by '(' is an indexed attribute such as WN(I,J), and each index is a full
      // expression.
      if (IsPunct("(")) {
        ++pos_;
        e.Args.push_back(Expression());
        while (IsPunct(",")) {
          ++pos_;
          e.Args.push_back(Expression());
        }
        ExpectPunct(")");
        Seal(e);
      }
      return e;
    }
    if (tk.kind == Token::Kind::Function) {
      Expr e;
      e.kind = Expr::Kind::Function;
      e.Text = tk.Text;
      ++pos_;
      ExpectPunct("(");
      if (IsSetLoop(e.Text)) {
        e.HasScope = true;
        e.ScopeSet = ExpectName();
        if (IsPunct("(")) {
          ++pos_;
          e.ScopeIndices.push_back(ExpectName());
          while (IsPunct(",")) {
            ++pos_;
            e.ScopeIndices.push_back(ExpectName());
          }
          ExpectPunct(")");
        }
        if (IsPunct("|")) Fail("conditions on set loops are not supported");
        ExpectPunct(":");
        e.Args.push_back(Constraint());
      } else if (!IsPunct(")")) {
        e.Args.push_back(Constraint());
        while (IsPunct(",")) {
          ++pos_;
          e.Args.push_back(Constraint());
        }
      }
      ExpectPunct(")");
      Seal(e);
      return e;
    }
    // Parentheses make no node of their own; Canonical adds its own brackets, so "(a)" and "a"
    // read the same.
    if (IsPunct("(")) {
      ++pos_;
      Expr e = Expression();
      ExpectPunct(")");
      return e;
    }
    Fail("unexpected " + Describe());
  }

  std::vector<Token> t_;
  size_t pos_ = 0;
  int depth_ = 0;
};

std::string Join(const std::vector<std::string>& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) r += ',';
    r += v[i];
  }
  return r;
}

}  // namespace

// Example: "h * @SUM(CROPS(I): X(I))" becomes "(H*@SUM(CROPS(I):X(I)))".
std::string Expr::Canonical() const {
  switch (kind) {
    case Kind::Number: return CGeneralText(Value, 17);
    case Kind::Name: {
      if (Args.empty()) return Text;
      std::string r = Text + "(";
      for (size_t i = 0; i < Args.size(); ++i) {
        if (i) r += ',';
        r += Args[i].Canonical();
      }
      return r + ")";
    }
    case Kind::Function: {
      std::string r = Text + "(";
      if (HasScope) {
        r += ScopeSet;
        if (!ScopeIndices.empty()) r += "(" + Join(ScopeIndices) + ")";
        r += ":";
      }
      for (size_t i = 0; i < Args.size(); ++i) {
        if (i) r += ',';
        r += Args[i].Canonical();
      }
      return r + ")";
    }
    case Kind::Unary: return "(" + Text + Args[0].Canonical() + ")";
    case Kind::Binary: return "(" + Args[0].Canonical() + Text + Args[1].Canonical() + ")";
    // A relation is always the top of a statement, so it needs no brackets of its own.
    case Kind::Relation: return Args[0].Canonical() + Text + Args[1].Canonical();
    case Kind::Objective: return Text + "=" + Args[0].Canonical();
  }
  return {};
}

std::string SetDecl::Canonical() const {
  std::string r = Name;
  if (Primitive) {
    r += "/" + std::to_string(First) + ".." + std::to_string(Last) + "/";
  } else {
    r += "(" + Join(Parents) + ")";
  }
  // Sorting makes ": X, PRICE" and ": PRICE, X" compare equal, while parent sets keep their
  // written order.
  std::vector<std::string> a = Attributes;
  std::sort(a.begin(), a.end());
  return r + ":" + Join(a);
}

ModelText ParseModelText(std::string_view text) {
  // The whole text is tokenized before parsing starts, so a bad character anywhere fails ahead of
  // any grammar error.
  Parser p(Tokenize(text));
  return p.Model();
}

}  // namespace lingo
