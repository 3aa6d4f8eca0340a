// Standard output, which must carry nothing but a JSON document while that
// document is being written there.
#pragma once

#include <string_view>

#include "base/errors/error.h"

namespace quarlo::logger {

// MuteStdout saves the real standard output and silences it: from now on
// PrintStdout drops its text, and whatever else the process writes to file
// descriptor 1 goes to /dev/null. Muting twice is the same as muting once.
void MuteStdout();

// UnmuteStdout puts the saved standard output back. Does nothing when not muted.
void UnmuteStdout();

// IsStdoutMuted reports whether standard output is muted.
bool IsStdoutMuted();

// PrintStdout writes text to standard output unless it is muted. Every ordinary
// message of the program goes through it; texts of concurrent calls never mix.
// Control characters in text, such as those of a file name, are written as
// escapes (base::display::Escape); its line feeds and tabs are kept.
void PrintStdout(std::string_view text);

// SendStdoutTextToStderr makes PrintStdout write to standard error from now
// on, so that standard output carries only what WriteMessageToStdout writes:
// the IDE mode's stream of messages, which a plain-text notice would break.
void SendStdoutTextToStderr();

// WriteMessageToStdout writes message to the real standard output in one
// piece, muted or not, never between the pieces of another thread's text. A
// failure is ignored: the reader that went away has nowhere else to be told.
void WriteMessageToStdout(std::string_view message);

// WriteDocumentToStdout writes document to the real standard output in one
// piece, muted or not, and leaves standard output muted. The document is
// written as it is.
base::errors::Error WriteDocumentToStdout(std::string_view document);

}  // namespace quarlo::logger
