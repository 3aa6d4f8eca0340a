// Constructors for the error kinds whose messages the system fixes.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerErrors {

// NewAllRulesDisabledError: the settings leave no rule enabled.
KindErrorPtr NewAllRulesDisabledError();

// NewGoIsNotInPathError: the go command is missing; cause says what was tried.
KindErrorPtr NewGoIsNotInPathError(Error cause);

// NewAnalyzerPanicError: a rule failed; cause is the failure caught inside it.
KindErrorPtr NewAnalyzerPanicError(Error cause);

// NothingToAnalyze says why an analysis had no file to work on.
enum class NothingToAnalyze { NoGoModFiles, PackagesNotLoaded, AllFilesExcluded };

// NewNoFilesToAnalyzeError: the run has no file to analyse, for reason.
KindErrorPtr NewNoFilesToAnalyzeError(NothingToAnalyze reason, Error cause = nullptr);

// NewPartialAnalysisError: the file at path could not be read.
KindErrorPtr NewPartialAnalysisError(const std::string& path, Error readError);

// NewTimeoutAnalysisError: the analysis of the file at path ran out of time.
KindErrorPtr NewTimeoutAnalysisError(const std::string& path);

// NewDefaultPathDefiningError: no default place for a result file could be found.
KindErrorPtr NewDefaultPathDefiningError(Error cause);

// NewReportReadingError: the report at path could not be read or decoded; "-"
// and "/dev/stdin" stand for standard input.
KindErrorPtr NewReportReadingError(const std::string& path, Error cause);

// NewSuppressFileReadingError: the suppress file at path could not be read or decoded.
KindErrorPtr NewSuppressFileReadingError(const std::string& path, Error cause);

// NewFilteredReportSavingError: the filtered report could not be written.
KindErrorPtr NewFilteredReportSavingError(Error cause);

// NewSuppressFileSavingError: the suppress file could not be written.
KindErrorPtr NewSuppressFileSavingError(Error cause);

// NewConvertedReportSavingError: the converted report could not be written.
KindErrorPtr NewConvertedReportSavingError(Error cause);

}  // namespace quarlo::analyzerErrors
