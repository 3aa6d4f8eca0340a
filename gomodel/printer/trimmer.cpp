/*
 * Strips trailing blanks with a small state machine. Blanks after text are held in pendingSpace_
 * and written only when more text follows on the same line, so a newline or the end of input drops
 * them. Escape marks switch to copying bytes unchanged.
 */
#include "gomodel/printer/trimmer.h"

namespace quarlo::gomodel::printer {

void Trimmer::Write(std::string_view data) {
  for (char c : data) {
    if (state_ == State::kEscape) {
      // Escaped text is copied byte for byte, vertical tabs included.
      if (c == kEscape) {
        // After an escape the state is kSpace, so blanks that follow escaped text are still
        // trimmed.
        state_ = State::kSpace;
      } else {
        out_->push_back(c);
      }
      continue;
    }
    // Vertical tabs become tabs before the blank check, so they are held or dropped like tabs.
    if (c == '\v') c = '\t';
    if (state_ == State::kSpace) {
      WriteSpace(c);
    } else {
      WriteText(c);
    }
  }
}

void Trimmer::WriteSpace(char c) {
  switch (c) {
    case '\t':
    case ' ':
      pendingSpace_.push_back(c);
      return;
    case '\n':
    case '\f':
      pendingSpace_.clear();
      out_->push_back('\n');
      return;
    case kEscape:
      out_->append(pendingSpace_);
      pendingSpace_.clear();
      state_ = State::kEscape;
      return;
    default:
      out_->append(pendingSpace_);
      pendingSpace_.clear();
      out_->push_back(c);
      state_ = State::kText;
      return;
  }
}

void Trimmer::WriteText(char c) {
  switch (c) {
    case '\t':
    case ' ':
      pendingSpace_.push_back(c);
      state_ = State::kSpace;
      return;
    case '\n':
    case '\f':
      out_->push_back('\n');
      state_ = State::kSpace;
      return;
    case kEscape:
      state_ = State::kEscape;
      return;
    default:
      out_->push_back(c);
      return;
  }
}

}  // namespace quarlo::gomodel::printer
