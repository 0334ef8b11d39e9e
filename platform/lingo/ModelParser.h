#pragma once
// Reader of the modelling language that the model files are written in:
// SETS (primitive sets 1..n and derived sets), attributes, the objective,
// constraints with @SUM and @FOR, @BND, and a DATA section of @POINTER links.
// It builds a syntax tree only; which models can be solved is decided by
// CroppingModel.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lingo {

struct ModelSyntaxError : std::runtime_error {
  ModelSyntaxError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), Line(line) {}
  int Line;
};

struct Expr {
  enum class Kind {
    Number,    // Value
    Name,      // Text = name; Args = index expressions
    Function,  // Text = "@SUM" ...; Scope for set-looping functions; Args
    Unary,     // Text = "-" or "+"; Args[0]
    Binary,    // Text = "+", "-", "*", "/", "^"; Args[0], Args[1]
    Relation,  // Text = "=", "<=", ">="; Args[0], Args[1]
    Objective  // Text = "MAX" or "MIN"; Args[0]
  };
  Kind kind = Kind::Number;
  std::string Text;
  double Value = 0;
  std::vector<Expr> Args;
  bool HasScope = false;
  std::string ScopeSet;
  std::vector<std::string> ScopeIndices;
  // Levels of the tree from this node down. A sum of many terms is parsed
  // by a loop but walked by recursion, so the reader bounds the height.
  int Height = 1;

  // One spelling per meaning: names upper case, blanks dropped, every
  // operation bracketed, '<' read as '<='. Two statements mean the same
  // thing to this reader exactly when their canonical texts are equal.
  std::string Canonical() const;
};

struct SetDecl {
  std::string Name;
  bool Primitive = true;
  long long First = 0;  // primitive sets: members First..Last
  long long Last = 0;
  std::vector<std::string> Parents;     // derived sets
  std::vector<std::string> Attributes;  // in written order
  std::string Canonical() const;        // attributes sorted
};

struct ModelText {
  std::vector<SetDecl> Sets;
  std::vector<Expr> Statements;  // objective and constraints
  std::vector<Expr> Data;        // Relation "=" of the DATA section
};

// Throws ModelSyntaxError on anything it cannot read.
ModelText ParseModelText(std::string_view text);

}  // namespace lingo
