#include "file_check.h"

#include "file_source.h"
#include "shown_text.h"

namespace checker {

CheckOutcome check_files(const DataPaths& paths, ReportedFaults reported) {
  FileDataSources files(paths);
  CheckOutcome outcome = check_half_selection(files);
  const bool bad_token =
      outcome.reason == Reason::not_a_number || outcome.reason == Reason::out_of_range;
  const bool told = reported == ReportedFaults::all || outcome.test_data_at_fault();
  if (outcome.reason == Reason::file_unopenable || outcome.reason == Reason::file_unreadable) {
    outcome.system_error = files.last_error();
  }
  ByteSource* stopped_in = files.last_opened();
  if (bad_token && told && stopped_in != nullptr) read_rest_of_token(*stopped_in, outcome.token);
  return outcome;
}

}  // namespace checker
