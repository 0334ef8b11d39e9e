#include "platform/lingo/CroppingLp.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>

namespace lingo {

namespace {

// Shares and sums are fractions; this is far below any share a person
// enters and far above the rounding of a sum of a few dozen of them.
constexpr double kShareTolerance = 1e-9;
// A total area below this many hectares is an area of zero: dividing the
// crop areas by it would give shares made of rounding noise.
constexpr double kTinyArea = 1e-9;

// The problem in the arrays GLPK loads (1-based, as GLPK wants them).
struct LpArrays {
  int Rows = 0, Columns = 0;
  std::vector<int> RowType, ColumnType, Ia, Ja;
  std::vector<double> RowLow, RowUp, ColumnLow, ColumnUp, Objective, Ar;
};

struct LpOutcome {
  bool Aborted = false;  // GLPK reported an internal error
  int SimplexReturn = 0;
  int Status = 0;
  int PrimalStatus = 0;
  char Said[512] = {};  // what GLPK printed, for the log
};

struct GlpkJump {
  std::jmp_buf Buf;
};

extern "C" void GlpkErrorHook(void* info) { std::longjmp(static_cast<GlpkJump*>(info)->Buf, 1); }

// GLPK turns its terminal output back on to print a fatal error; keep that
// text for the log instead of letting it reach the program's stdout.
extern "C" int GlpkTermHook(void* info, const char* text) {
  char* said = static_cast<char*>(info);
  const size_t used = std::strlen(said);
  std::strncat(said, text, sizeof(LpOutcome::Said) - 1 - used);
  return 1;
}

// Runs GLPK with its abnormal-termination hook turned into a return, so a
// failure deep inside GLPK ends this solve instead of the whole program.
// Only plain data live in this frame: the jump back must skip no destructor.
void RunGlpk(const LpArrays* in, double* columns, LpOutcome* out) {
  GlpkJump jump;
  glp_prob* volatile problem = nullptr;
  glp_term_out(GLP_OFF);
  glp_term_hook(GlpkTermHook, out->Said);
  if (setjmp(jump.Buf) != 0) {
    glp_error_hook(nullptr, nullptr);
    glp_term_hook(nullptr, nullptr);
    glp_free_env();  // the only way GLPK allows after its error hook ran
    out->Aborted = true;
    return;
  }
  glp_error_hook(GlpkErrorHook, &jump);
  glp_prob* p = glp_create_prob();
  problem = p;
  glp_set_obj_dir(p, GLP_MAX);
  glp_add_rows(p, in->Rows);
  glp_add_cols(p, in->Columns);
  for (int r = 1; r <= in->Rows; ++r)
    glp_set_row_bnds(p, r, in->RowType[r], in->RowLow[r], in->RowUp[r]);
  for (int c = 1; c <= in->Columns; ++c) {
    glp_set_col_bnds(p, c, in->ColumnType[c], in->ColumnLow[c], in->ColumnUp[c]);
    glp_set_obj_coef(p, c, in->Objective[c]);
  }
  glp_load_matrix(p, static_cast<int>(in->Ia.size()) - 1, in->Ia.data(), in->Ja.data(), in->Ar.data());
  glp_scale_prob(p, GLP_SF_AUTO);
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;  // keeps the infeasible/unbounded verdicts
  out->SimplexReturn = glp_simplex(p, &parm);
  out->Status = glp_get_status(p);
  out->PrimalStatus = glp_get_prim_stat(p);
  for (int c = 1; c <= in->Columns; ++c)
    columns[c] = glp_get_col_prim(p, c);
  glp_error_hook(nullptr, nullptr);
  glp_delete_prob(problem);
  glp_term_hook(nullptr, nullptr);
}

bool AllFinite(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Columns 1..n are the crop areas a(i), column n+1 is h.
LpArrays BuildLp(const CroppingData& d) {
  const int n = d.n;
  LpArrays lp;
  lp.Columns = n + 1;
  lp.Rows = 1 + 2 * n + kPeriods;
  lp.RowType.assign(lp.Rows + 1, GLP_FR);
  lp.RowLow.assign(lp.Rows + 1, 0);
  lp.RowUp.assign(lp.Rows + 1, 0);
  lp.ColumnType.assign(lp.Columns + 1, GLP_FR);
  lp.ColumnLow.assign(lp.Columns + 1, 0);
  lp.ColumnUp.assign(lp.Columns + 1, 0);
  lp.Objective.assign(lp.Columns + 1, 0);
  lp.Ia.assign(1, 0);
  lp.Ja.assign(1, 0);
  lp.Ar.assign(1, 0);
  auto put = [&](int r, int c, double v) {
    if (v == 0) return;
    lp.Ia.push_back(r);
    lp.Ja.push_back(c);
    lp.Ar.push_back(v);
  };
  const int h = n + 1;
  lp.ColumnType[h] = GLP_LO;  // h >= 0; the areas are bounded through h
  for (int i = 1; i <= n; ++i)
    lp.Objective[i] = d.Price[i - 1];

  lp.RowType[1] = GLP_FX;  // sum a(i) - h = 0
  for (int i = 1; i <= n; ++i)
    put(1, i, 1);
  put(1, h, -1);
  for (int i = 1; i <= n; ++i) {
    const int lowRow = 1 + i, upRow = 1 + n + i;
    lp.RowType[lowRow] = GLP_LO;  // a(i) - L(i) h >= 0
    put(lowRow, i, 1);
    put(lowRow, h, -d.Lower[i - 1]);
    lp.RowType[upRow] = GLP_UP;  // a(i) - U(i) h <= 0
    put(upRow, i, 1);
    put(upRow, h, -d.Upper[i - 1]);
  }
  for (int j = 1; j <= kPeriods; ++j) {
    const int r = 1 + 2 * n + j;
    lp.RowType[r] = GLP_UP;  // sum_i WN(i,j) a(i) <= WA(j)
    lp.RowUp[r] = d.Available[j - 1];
    for (int i = 1; i <= n; ++i)
      put(r, i, d.Needs[static_cast<size_t>(kPeriods) * (i - 1) + j - 1]);
  }
  return lp;
}

int StatusFrom(const LpOutcome& o) {
  if (o.Aborted) return kUndetermined;
  if (o.SimplexReturn != 0) return o.PrimalStatus == GLP_FEAS ? kFeasibleNotOptimal : kUndetermined;
  switch (o.Status) {
    case GLP_OPT: return kOptimal;
    case GLP_FEAS: return kFeasibleNotOptimal;
    case GLP_INFEAS:
    case GLP_NOFEAS: return kInfeasible;
    case GLP_UNBND: return kUnbounded;
    default: return kUndetermined;
  }
}

}  // namespace

const char* StatusName(int status) {
  switch (status) {
    case kOptimal: return "global optimum";
    case kInfeasible: return "infeasible";
    case kUnbounded: return "unbounded";
    case kUndetermined: return "undetermined";
    case kFeasibleNotOptimal: return "feasible, not proven optimal";
  }
  return "unknown";
}

std::vector<double> DefaultShares(const std::vector<double>& lower, const std::vector<double>& upper) {
  std::vector<double> x = lower;
  double rest = 1.0;
  for (double l : lower)
    rest -= l;
  for (size_t i = 0; i < x.size() && rest > 0; ++i) {
    const double add = std::min(rest, upper[i] - lower[i]);
    if (add > 0) {
      x[i] += add;
      rest -= add;
    }
  }
  return x;
}

CroppingSolution SolveCroppingLp(const CroppingData& d) {
  CroppingSolution s;
  const int n = d.n;
  if (!AllFinite(d.Price) || !AllFinite(d.Lower) || !AllFinite(d.Upper) || !AllFinite(d.Available) ||
      !AllFinite(d.Needs)) {
    s.Status = kUndetermined;
    s.Note = "the data hold a value that is not a finite number";
    return s;
  }

  double sumLower = 0, sumUpper = 0;
  for (int i = 0; i < n; ++i) {
    if (d.Lower[i] > d.Upper[i] + kShareTolerance) {
      s.Status = kInfeasible;
      s.Note = "L(" + std::to_string(i + 1) + ") is above U(" + std::to_string(i + 1) + ")";
      return s;
    }
    sumLower += d.Lower[i];
    sumUpper += d.Upper[i];
  }
  if (sumLower > 1 + kShareTolerance || sumUpper < 1 - kShareTolerance) {
    s.Status = kInfeasible;
    s.Note = sumLower > 1 ? "the least shares add up to more than 1" : "the largest shares add up to less than 1";
    return s;
  }

  const LpArrays lp = BuildLp(d);
  s.Rows = lp.Rows;
  s.Columns = lp.Columns;
  s.Nonzeros = static_cast<int>(lp.Ar.size()) - 1;
  std::vector<double> columns(lp.Columns + 1, 0.0);
  LpOutcome outcome;
  RunGlpk(&lp, columns.data(), &outcome);
  s.Status = StatusFrom(outcome);
  if (outcome.Aborted) s.Note = std::string("the LP library stopped: ") + outcome.Said;
  if (s.Status != kOptimal && s.Status != kFeasibleNotOptimal) return s;

  const double h = columns[n + 1];
  s.WR.assign(kPeriods, 0.0);
  if (!(h > kTinyArea)) {
    // No area is worth planting: report the empty pattern with shares
    // that still satisfy the model.
    s.H = 0;
    s.X = DefaultShares(d.Lower, d.Upper);
    s.Objective = 0;
    return s;
  }
  s.H = h;
  s.X.resize(n);
  for (int i = 0; i < n; ++i) {
    const double a = columns[i + 1];
    s.X[i] = std::clamp(a / h, std::min(d.Lower[i], d.Upper[i]), d.Upper[i]);
    s.Objective += d.Price[i] * a;
    for (int j = 0; j < kPeriods; ++j)
      s.WR[j] += d.Needs[static_cast<size_t>(kPeriods) * i + j] * a;
  }
  if (!std::isfinite(s.H) || !std::isfinite(s.Objective) || !AllFinite(s.X) || !AllFinite(s.WR)) {
    s = CroppingSolution{};
    s.Status = kUndetermined;
    s.Note = "the solution overflowed";
  }
  return s;
}

}  // namespace lingo
