#include "half_selection.h"

namespace checker {
Reason reason_for(ReadStatus status) {
  switch (status) {
    case ReadStatus::missing: return Reason::value_missing;
    case ReadStatus::not_a_number: return Reason::not_a_number;
    case ReadStatus::out_of_range: return Reason::out_of_range;
    case ReadStatus::unreadable: return Reason::file_unreadable;
    case ReadStatus::ok: break;
  }
  return Reason::none;
}

namespace {

bool read_one(NumberReader& reader, std::int64_t& value, ValueFault& fault) {
  const ReadStatus status = reader.read(value);
  if (status == ReadStatus::ok) return true;
  fault.reason = reason_for(status);
  fault.position = reader.position();
  fault.token = reader.token();
  return false;
}

}  // namespace

bool read_input_values(NumberReader& reader, std::int64_t& n, std::int64_t* weights,
                       ValueFault& fault) {
  if (!read_one(reader, n, fault)) return false;
  // Nothing past the tables is ever touched: a larger count is the test
  // data's fault, found before any weight is read.
  if (n > kItemCapacity) {
    fault.reason = Reason::too_many_items;
    fault.position = reader.position();
    fault.value = n;
    return false;
  }
  // A count of 0 or less reads no weights.
  for (std::int64_t i = 0; i < n; ++i) {
    if (!read_one(reader, weights[i], fault)) return false;
  }
  return true;
}

bool read_reference_values(NumberReader& reader, std::int64_t& first, std::int64_t& second,
                           ValueFault& fault) {
  return read_one(reader, first, fault) && read_one(reader, second, fault);
}

namespace {

// Ends the check: the outcome is rejected for `reason`, found at the
// value at `position` of `file`.
CheckOutcome& reject(CheckOutcome& outcome, Reason reason, DataFile file,
                     std::uint64_t position, std::int64_t value = 0) {
  outcome.verdict = Verdict::rejected;
  outcome.reason = reason;
  outcome.file = file;
  outcome.position = position;
  outcome.value = value;
  return outcome;
}

CheckOutcome& reject_for(CheckOutcome& outcome, const ValueFault& fault, DataFile file) {
  reject(outcome, fault.reason, file, fault.position, fault.value);
  outcome.token = fault.token;
  return outcome;
}

// The values of one data file, each read into place; a value that cannot
// be read records the rejection in the outcome.
class ValueReader {
 public:
  ValueReader(ByteSource& source, DataFile file, CheckOutcome& outcome)
      : reader_(source), file_(file), outcome_(outcome) {}

  bool take(std::int64_t& value) {
    const ReadStatus status = reader_.read(value);
    if (status == ReadStatus::ok) return true;
    reject(outcome_, reason_for(status), file_, reader_.position());
    outcome_.token = reader_.token();
    return false;
  }

  std::uint64_t position() const { return reader_.position(); }

 private:
  NumberReader reader_;
  DataFile file_;
  CheckOutcome& outcome_;
};

}  // namespace

CheckOutcome check_half_selection(DataSources& sources) {
  CheckOutcome outcome;
  // Indexed by item number, slot 0 unused.
  std::int64_t weights[kItemCapacity + 1] = {};
  bool named[kItemCapacity + 1] = {};

  ByteSource* source = sources.open(DataFile::input);
  if (source == nullptr) return reject(outcome, Reason::file_unopenable, DataFile::input, 0);
  ValueFault fault;
  {
    NumberReader input(*source);
    if (!read_input_values(input, outcome.item_count, weights + 1, fault)) {
      return reject_for(outcome, fault, DataFile::input);
    }
  }

  source = sources.open(DataFile::reference);
  if (source == nullptr) return reject(outcome, Reason::file_unopenable, DataFile::reference, 0);
  {
    NumberReader reference(*source);
    if (!read_reference_values(reference, outcome.first_total, outcome.second_total, fault)) {
      return reject_for(outcome, fault, DataFile::reference);
    }
  }
  const std::int64_t item_count = outcome.item_count;

  source = sources.open(DataFile::output);
  if (source == nullptr) return reject(outcome, Reason::file_unopenable, DataFile::output, 0);
  ValueReader output(*source, DataFile::output, outcome);
  std::int64_t& size = outcome.selection_size;
  if (!output.take(size)) return outcome;

  // Division truncates toward zero, so for a negative count both sizes are
  // 0 or less and no item number is read.
  const std::int64_t half = item_count / 2;
  if (size != half && size != item_count - half) {
    return reject(outcome, Reason::size_rule, DataFile::output, output.position(), size);
  }

  // The sum wraps modulo 2^64, computed in unsigned arithmetic so that an
  // overflow is defined; converting back gives the two's-complement value.
  std::uint64_t sum = 0;
  for (std::int64_t i = 1; i <= size; ++i) {
    std::int64_t item = 0;
    if (!output.take(item)) return outcome;
    if (item <= 0 || item > item_count) {
      return reject(outcome, Reason::item_out_of_range, DataFile::output, output.position(), item);
    }
    if (named[item]) {
      return reject(outcome, Reason::item_repeated, DataFile::output, output.position(), item);
    }
    named[item] = true;
    sum += static_cast<std::uint64_t>(weights[item]);
    outcome.selected_sum = static_cast<std::int64_t>(sum);
  }

  const bool matches =
      outcome.selected_sum == outcome.first_total || outcome.selected_sum == outcome.second_total;
  outcome.verdict = matches ? Verdict::accepted : Verdict::total_mismatch;
  return outcome;
}

}  // namespace checker
