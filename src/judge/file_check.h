#ifndef CHECKER_FILE_CHECK_H
#define CHECKER_FILE_CHECK_H

#include "data_paths.h"
#include "half_selection.h"

namespace checker {

// Whose faults a protocol tells about in words.
enum class ReportedFaults {
  all,             // the contestant's and the test data's
  test_data_only,  // a contestant's defect stays silent
};

// Runs the check on the data files named by `paths`. The check itself
// reads nothing past the values it needs and one byte after the last of
// them. When it stops inside a token that is not a number, in a file whose
// faults are reported, the rest of that token is then read (see
// read_rest_of_token) so that the reason shows it whole.
CheckOutcome check_files(const DataPaths& paths, ReportedFaults reported);

}  // namespace checker

#endif  // CHECKER_FILE_CHECK_H
