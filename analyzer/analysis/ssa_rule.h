// The SSA visitor kinds through which a rule asks to see the SSA form of the
// file it analyses: the program, the package, each function and block, and
// four kinds of instruction.
#pragma once

#include "analyzer/analysis/rule.h"

namespace quarlo::gomodel::ssa {
struct BasicBlock;
struct BinOp;
struct Call;
struct Function;
struct If;
struct Package;
struct Program;
struct Return;
}  // namespace quarlo::gomodel::ssa

namespace quarlo::analysis {

class SsaRuleContext;

// IVisitSsaProg sees the SSA program of a module, once per process.
class IVisitSsaProg : public virtual Rule {
 public:
  virtual void VisitSsaProg(const gomodel::ssa::Program& prog, SsaRuleContext& ctx) = 0;
};
// IVisitSsaPackage sees each SSA package once per process; pkg is nullptr
// for the files of packages that have none.
class IVisitSsaPackage : public virtual Rule {
 public:
  virtual void VisitSsaPackage(const gomodel::ssa::Package* pkg, SsaRuleContext& ctx) = 0;
};
// IVisitSsaFunctionRule sees every function with a body declared in the
// file, and the anonymous functions inside them.
class IVisitSsaFunctionRule : public virtual Rule {
 public:
  virtual void VisitSsaFunction(const gomodel::ssa::Function& fn, SsaRuleContext& ctx) = 0;
};
class IVisitSsaBasicBlockRule : public virtual Rule {
 public:
  virtual void VisitSsaBasicBlock(const gomodel::ssa::BasicBlock& block, SsaRuleContext& ctx) = 0;
};
class IVisitSsaBinOpRule : public virtual Rule {
 public:
  virtual void VisitSsaBinOp(const gomodel::ssa::BinOp& op, SsaRuleContext& ctx) = 0;
};
class IVisitSsaCallRule : public virtual Rule {
 public:
  virtual void VisitSsaCall(const gomodel::ssa::Call& call, SsaRuleContext& ctx) = 0;
};
class IVisitSsaIfRule : public virtual Rule {
 public:
  virtual void VisitSsaIf(const gomodel::ssa::If& branch, SsaRuleContext& ctx) = 0;
};
class IVisitSsaReturnRule : public virtual Rule {
 public:
  virtual void VisitSsaReturn(const gomodel::ssa::Return& ret, SsaRuleContext& ctx) = 0;
};

}  // namespace quarlo::analysis
