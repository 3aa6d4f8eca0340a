/*
 * Implements three kinds of error value held behind shared pointers: a fixed text, a prefix joined
 * to an optional cause, and a list of members. Unwrap exposes the cause or the members so callers
 * can walk the chain, and IsComposite tells the joined kind apart by its dynamic type.
 */
#include "base/errors/error.h"

#include <utility>

namespace quarlo::base::errors {
namespace {

class plainError : public ErrorValue {
 public:
  explicit plainError(std::string text) : text_(std::move(text)) {}
  std::string Error() const override { return text_; }

 private:
  std::string text_;
};

class wrappedError : public ErrorValue {
 public:
  wrappedError(std::string prefix, errors::Error cause)
      : prefix_(std::move(prefix)), cause_(std::move(cause)) {}
  // With a null cause the text is just the prefix, and Unwrap then reports nothing.
  std::string Error() const override { return prefix_ + (cause_ ? cause_->Error() : ""); }
  std::vector<errors::Error> Unwrap() const override {
    if (cause_ == nullptr) return {};
    return {cause_};
  }

 private:
  std::string prefix_;
  errors::Error cause_;
};

class compositeError : public ErrorValue {
 public:
  explicit compositeError(std::vector<errors::Error> members) : members_(std::move(members)) {}
  std::string Error() const override {
    std::string text;
    for (size_t i = 0; i < members_.size(); ++i) {
      if (i > 0) text += '\n';
      text += members_[i]->Error();
    }
    return text;
  }
  std::vector<errors::Error> Unwrap() const override { return members_; }

 private:
  std::vector<errors::Error> members_;
};

}  // namespace

Error NewError(std::string text) { return std::make_shared<plainError>(std::move(text)); }

Error WrapError(std::string prefix, Error cause) {
  return std::make_shared<wrappedError>(std::move(prefix), std::move(cause));
}

Error JoinErrors(std::vector<Error> errors) {
  // After the nulls are dropped, even a single remaining member is still wrapped in a composite.
  std::erase(errors, nullptr);
  if (errors.empty()) return nullptr;
  return std::make_shared<compositeError>(std::move(errors));
}

bool IsComposite(const Error& err) {
  // Only JoinErrors builds this type, which is local to this file; a null err, or a wrapper around
  // a composite, gives false.
  return dynamic_cast<const compositeError*>(err.get()) != nullptr;
}

}  // namespace quarlo::base::errors
