#ifndef CHECKER_EXPLANATION_H
#define CHECKER_EXPLANATION_H

#include "data_paths.h"
#include "half_selection.h"
#include "text_buffer.h"

namespace checker {

// "accepted", "total mismatch" or "rejected".
const char* verdict_name(Verdict verdict);

// One sentence that says why the check ended as it did: the rule, the file,
// the value's position and the value. All wording about outcomes lives
// here, and every protocol that gives a reason gives this one.
void describe_outcome(const CheckOutcome& outcome, const DataPaths& paths, TextBuffer& out);

// For a protocol that takes the contestant's output on standard input,
// where a stream that cannot be read is the judge's fault: "The standard
// input that the judge passed, which should hold the contestant's output,
// cannot be read: REASON."
void describe_standard_input_fault(const CheckOutcome& outcome, TextBuffer& out);

// The explanation for a person: a first line that begins with the verdict
// name and says whose fault a rejection is, then the sentence above, each
// ended by a newline.
void explain(const CheckOutcome& outcome, const DataPaths& paths, TextBuffer& out);

}  // namespace checker

#endif  // CHECKER_EXPLANATION_H
