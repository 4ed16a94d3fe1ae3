#include "answer_file.h"

#include <initializer_list>

#include "platform.h"
#include "shown_text.h"
#include "validation_report.h"

namespace checker {

const char* answer_clash(const char* answer, const char* input, const char* reference) {
  const FileIdentity answer_file = identify(answer);
  if (!answer_file.known) return nullptr;
  for (const char* data : {input, reference}) {
    if (same_file(answer_file, identify(data))) return data;
  }
  return nullptr;
}

AnswerWritten write_answer(const char* answer, const TestValidation& test) {
  AnswerWritten result;
  TextBuffer text;
  if (witness_answer(test, text)) {
    result.write = write_whole_file(answer, text.c_str());
  } else if (identify(answer).known) {
    result.outcome = AnswerWritten::Outcome::emptied;
    result.write = write_whole_file(answer, "");
  } else {
    result.outcome = AnswerWritten::Outcome::no_witness;
  }
  if (!result.write.ok) result.outcome = AnswerWritten::Outcome::failed;
  return result;
}

void describe_answer(const AnswerWritten& written, const char* answer, TextBuffer& out) {
  switch (written.outcome) {
    case AnswerWritten::Outcome::written: break;
    case AnswerWritten::Outcome::no_witness:
      out << "no witness to write to '" << ShownPath{answer} << "': no total was shown reachable";
      break;
    case AnswerWritten::Outcome::emptied:
      out << "no witness to write to '" << ShownPath{answer}
          << "': no total was shown reachable; the file is now empty";
      break;
    case AnswerWritten::Outcome::failed:
      out << "cannot " << written.write.action << " answer file '" << ShownPath{answer} << "': ";
      if (written.write.problem != nullptr) {
        out << written.write.problem;
      } else {
        append_error_text(written.write.error, out);
      }
      break;
  }
}

}  // namespace checker
