/*
 * Holds two fixed description tables, one for the catalogued rules and one for fail records, and
 * answers lookups by code over them. RuleDescriptions and FailRecordDescriptions return the tables
 * themselves by reference. IsFailRecord and FindRuleDescription search the tables through one
 * linear helper that compares codes exactly. FindRuleDescription tries the rule table before the
 * fail-record table, so a code present in both would resolve to its rule entry. Neither vector is
 * ever modified after initialisation, so every returned pointer or reference points at the same
 * element each time it is asked for.
 */
#include "analyzer/rules/descriptions.h"

#include <algorithm>

namespace quarlo::rules {
namespace {

// The table is in registry order; descriptions_test checks it against the
// catalogue, so a new rule cannot be catalogued without one.
const std::vector<RuleDescription> kRules = {
    {"V8001", "Identical operands of a binary operator",
     "Both sides of an operator are the same expression (a == a, n - n), an operand repeats "
     "inside a chain of && or || operands, or a comparison is followed by its own mirror image "
     "(a < b || b > a). The result is then fixed or one of the operands adds nothing; most of the "
     "time a different variable or field was meant for one of them.",
     1},
    {"V8002", "Variable assigned to itself",
     "A plain assignment stores a value back where it came from (x = x). It changes nothing, so "
     "either the statement can go or another name was meant on one side, such as a parameter "
     "with a similar name.",
     1},
    {"V8003", "Operator written in the wrong order in an assignment",
     "The code reads x =+ y, x =- y or x =! y. Go takes these as a plain assignment of +y, -y or "
     "!y, while the spacing suggests that the compound operator +=, -= or a comparison with != "
     "was intended. Swap the two characters, or add a blank after = if the sign is meant.",
     2},
    {"V8004", "Condition repeated in an if-else-if chain",
     "An else-if branch tests the same condition as an earlier branch of the chain. When the "
     "condition holds, the earlier branch runs, so the later one can never be reached. One of the "
     "two conditions probably should test something else.",
     1},
    {"V8005", "Then and else branches are identical",
     "Both branches of an if statement execute the same statements, so the condition makes no "
     "difference. Either the duplication is a copy that was never adapted, or the if statement "
     "can be replaced by its body.",
     1},
    {"V8006", "Loop body always leaves after the first iteration",
     "A return, break, continue or goto stands unconditionally in the body of a loop, so the loop "
     "runs at most once or the statements after the jump never run. Put the jump under the "
     "condition that was meant to trigger it, or drop the loop.",
     1},
    {"V8007", "recover called outside a deferred call",
     "recover stops a panic only when it is called directly by a deferred function. Here it sits "
     "in a function literal that is called on the spot, where it always returns nil and the "
     "panic goes on. Defer the function literal instead of calling it.",
     1},
    {"V8008", "Constant index inside a loop over a collection",
     "A counting loop walks over a collection, but one access in its body uses a constant index "
     "(a[0]) instead of the loop counter (a[i]). Every iteration then reads the same element, "
     "which is rarely intended.",
     2},
    {"V8009", "Switch cases with identical bodies",
     "Two or more case clauses of a switch statement run exactly the same statements. If that is "
     "intended, their expressions can share one clause; often one body was copied and not "
     "changed.",
     3},
    {"V8010", "Case value repeated in a later clause",
     "A case clause lists an expression that an earlier clause of the same switch already lists. "
     "The earlier clause always wins for that value, so the later entry is dead.",
     1},
    {"V8011", "Compound assignment repeats its target",
     "The right side of a compound assignment uses its own target again (x -= x + y, "
     "s += s + \"a\"). The target then enters the result twice; usually either the plain "
     "operator = or a right side without the target was meant.",
     1},
    {"V8012", "Function returns the same values on every path",
     "Every return statement of the function yields the same constant values, so the callers "
     "always get the same answer and the branches that choose between returns are pointless. "
     "Check whether one of the paths should return something else.",
     2},
    {"V8013", "Format string and arguments do not match",
     "A printf-style call (fmt, log, testing and common logging packages) receives more "
     "arguments than its format uses, or its format refers to arguments that are not passed. "
     "The output then shows %!(EXTRA ...) or %!v(MISSING) in place of the intended text.",
     1},
    {"V8014", "Second if with the same condition after a return",
     "Two if statements of one block test the same condition and the first one ends with a "
     "return. When the condition holds, the function has already returned, so the second if "
     "never runs its body.",
     2},
    {"V8015", "Exclusive or used as a power",
     "The operator ^ between constants such as 2 ^ 8 or 10 ^ 3 is a bitwise exclusive or in Go, "
     "not exponentiation. Use a shift (1 << 8), a literal (1000) or math.Pow.",
     1},
    {"V8016", "Loop condition compares the counter with its start value",
     "A counting loop starts its counter at a value and then tests it against that same value, "
     "so the loop never runs (i := n; i < n) or runs exactly once (i := 0; i <= 0). The bound "
     "or the start is probably wrong.",
     1},
    {"V8017", "Adjacent if statements with the same condition",
     "Two if statements in a row test equivalent conditions, and the first neither leaves the "
     "block nor changes what the condition reads. They could be merged, or one of the two "
     "conditions was meant to test something else.",
     2},
    {"V8018", "Comparison with math.NaN()",
     "NaN is not equal to anything, itself included, so x == math.NaN() is always false and "
     "x != math.NaN() always true. Use math.IsNaN(x).",
     1},
    {"V8019", "Equivalent expressions in one case list",
     "One case clause lists the same value, or two equivalent expressions, more than once. The "
     "duplicate adds nothing and often stands where another value was intended.",
     2},
    {"V8020", "Condition tested again inside its own branch",
     "Inside the then-branch of an if, the same condition is tested again (always true there), "
     "or inside the else-branch (always false there). The inner test is redundant or meant to "
     "test something else.",
     2},
    {"V8021", "Unary operator applied twice",
     "A unary operator is written twice in a row (!!b, - -x, ^^n, + +x). The two cancel out or "
     "do nothing, which usually hides a typing mistake.",
     1},
    {"V8022", "Parameter never used by an unexported function",
     "A parameter of an unexported function or method is never mentioned in its body. Since the "
     "function is private, its signature can change: the parameter may be left over from an "
     "older version, or the body uses another variable where it meant this one.",
     3},
    {"V8023", "Nil check of a different error than the one just assigned",
     "An error value is assigned and the if statement right after it tests another error "
     "variable against nil. The fresh error is then ignored; the check probably should name the "
     "variable that was just assigned.",
     1},
    {"V8024", "Type assertion that can never fail",
     "An interface value is asserted to an interface that its static type already satisfies "
     "(an io.ReadCloser asserted to io.Reader). The assertion always succeeds, so it is either "
     "unnecessary or meant for another type.",
     2},
    {"V8025", "Type switch case hidden by an earlier case",
     "An earlier case of the type switch names an interface that the later case's type "
     "implements, so every value that could match the later case is taken by the earlier one. "
     "Move the more specific case first.",
     2},
    {"V8026", "Inner loop uses only one of two similar counters",
     "Two nested counting loops look alike, but the inner body indexes with one counter only. "
     "The other counter was possibly meant in one of the places, as in a copied loop whose "
     "indices were not all updated.",
     2},
    {"V8027", "Mismatched field in a chain of comparisons",
     "A chain of similar comparisons between fields of two objects (a.x == b.x && a.y == b.y) "
     "contains one comparison whose fields do not correspond (a.z == b.y), most likely a copy "
     "that was not fully edited.",
     2},
    {"V8028", "Inner loop increments the outer counter",
     "The post statement of an inner counting loop changes the counter of the enclosing loop "
     "(for j := 0; j < m; i++). The inner loop then never ends as planned; the inner counter "
     "was probably meant.",
     1},
    {"V8029", "Inner loop condition tests the outer counter",
     "The condition of an inner counting loop tests the counter of the enclosing loop "
     "(for j := 0; i < m; j++), which the inner loop does not change. The inner counter was "
     "probably meant.",
     1},
    {"V8030", "Inner loop reassigns the outer counter",
     "The init statement of an inner loop assigns the counter of the enclosing loop (for i = 0 "
     "inside a loop on i) while its body indexes with another variable. The outer loop's "
     "progress is lost; a new counter was probably meant.",
     2},
    {"V8031", "Index equal to the length",
     "A slice, array or string is indexed with its own length (s[len(s)]), which is one past the "
     "last element and panics at run time. The last element is s[len(s)-1].",
     1},
    {"V8032", "Result of a pure function discarded",
     "A standard-library function that only computes a result, such as strings.TrimSpace, is "
     "called as a statement and its result is thrown away, so the call has no effect. Assign "
     "the result where it was meant to go.",
     2},
    {"V8033", "Likely typo in similar code fragments",
     "Several statements of one function are written alike, and in one of them an identifier "
     "still names what the pattern suggests should have been changed (a.y = b.y + c.x after "
     "a.x = b.x + c.x). Check that the copied line was fully adapted.",
     2},
    {"V8034", "Arguments possibly passed in the wrong order",
     "The names of a call's arguments match the callee's parameter names in a different order "
     "(setPosition(col, row) for parameters row, col). Check that the values reach the "
     "parameters they are meant for.",
     3},
    {"V8035", "Type assertion between incompatible interfaces",
     "The value is asserted to an interface that has a method of the same name as the source "
     "interface but with a different signature. No type can implement both, so the assertion "
     "or the type-switch case never succeeds.",
     1},
    {"V8036", "Integer comparison whose result is fixed",
     "A variable of an integer type is compared with a bound outside its range or at its edge "
     "(u < 0 for an unsigned u, b > 255 for a uint8), so the comparison is always true or always "
     "false. Check the type of the variable or the bound.",
     2},
    {"V8037", "Same argument passed twice",
     "A call passes the same argument in two positions whose parameter names suggest two "
     "different values (rect(x.left, x.top, x.left, x.bottom), strings.Contains(s, s)). One of "
     "them was probably meant to be another value.",
     2},
    {"V8038", "Parameter overwritten before it is used",
     "The body assigns a new value to a parameter before the value passed by the caller is ever "
     "read, so the argument is lost. Use a local variable, or read the parameter first.",
     1},
    {"V8039", "Stray space at the start or end of a name or key",
     "A string that is matched exactly elsewhere (a struct tag value, a map key, an environment "
     "variable, header, flag or symbol name) begins or ends with a single blank. The name then "
     "never matches; remove the blank.",
     2},
    {"V8040", "Value assigned and overwritten before use",
     "A local variable receives a value that is never read before the variable is assigned "
     "again, so the first computation is wasted. Often the later assignment was meant to update "
     "the value, or a read of it went missing in between.",
     2},
    {"V5901", "Invisible or bidirectional control character in the source",
     "A comment or string literal holds an invisible character or a Unicode bidirectional "
     "control character. Such characters can make the code read differently on screen from what "
     "the compiler sees. Remove them, or write them as escapes in string literals.",
     1},
};

// Fail records carry DefaultLevel 0, outside the range 1 to 3 that the tests demand of rules; this
// is how "no level" is expressed. They live in their own vector so that RuleDescriptions, which is
// compared entry by entry with the catalogue, holds only rule codes. Their four-character codes
// (V081 to V083) cannot equal any five-character rule code, so the two tables never share a code.
const std::vector<RuleDescription> kFailRecords = {
    {"V081", "File could not be read",
     "The analyzer could not read this file, so no rule examined it. Check that the file exists "
     "and is readable, then analyse again.",
     0},
    {"V082", "A rule failed on the file",
     "A rule stopped with an internal error while it examined this file; the rest of that walk "
     "of the file was skipped. The warnings raised before the failure are kept.",
     0},
    {"V083", "Analysis of the file ran out of time",
     "The analysis of this file took longer than the time limit of the run and was abandoned. "
     "Raise the limit or leave the file out of the analysis.",
     0},
};

// Returns the first entry whose Code equals code byte for byte, or nullptr when none does. Case
// and blanks matter: "v8001" and "V8001 " find nothing. Every shown entry has a non-empty Code, so
// an empty code also gives nullptr.
const RuleDescription* findIn(const std::vector<RuleDescription>& table, std::string_view code) {
  // A plain linear scan is used because the tables are small, with 41 rule entries and 3 fail
  // records. A lookup costs at most 44 comparisons across both tables.
  auto it = std::find_if(table.begin(), table.end(),
                         [&](const RuleDescription& d) { return d.Code == code; });
  // The address points into the table itself, not into a copy. Callers pass only the two
  // namespace-scope vectors, so the pointer remains valid after this function returns.
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

// Returns the table by reference, so repeated calls yield the same vector and the same element
// addresses. The test relies on this when it compares FindRuleDescription results with
// &descriptions[i].
const std::vector<RuleDescription>& RuleDescriptions() { return kRules; }

// Like RuleDescriptions, this returns the one static vector rather than a copy. Every entry has
// level 0.
const std::vector<RuleDescription>& FailRecordDescriptions() { return kFailRecords; }

// Only the fail-record table is searched, so a rule code such as V8001 gives false, as does any
// unknown code.
bool IsFailRecord(std::string_view code) { return findIn(kFailRecords, code) != nullptr; }

// The result is either an element of RuleDescriptions(), an element of FailRecordDescriptions(),
// or nullptr. It is never a copy of an entry.
const RuleDescription* FindRuleDescription(std::string_view code) {
  // Rules are searched first, so a rule code resolves without the fail-record table ever being
  // scanned.
  if (const RuleDescription* d = findIn(kRules, code)) return d;
  // Falls back to the fail records. If the code is in neither table, findIn returns nullptr here.
  return findIn(kFailRecords, code);
}

}  // namespace quarlo::rules
