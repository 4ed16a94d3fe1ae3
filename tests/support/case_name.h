#ifndef CHECKER_TESTS_CASE_NAME_H
#define CHECKER_TESTS_CASE_NAME_H

#include <ostream>
#include <utility>

namespace checker {
// In the tests' own unnamed namespace, where their case types are, so that
// argument-dependent lookup finds it.
namespace {

// A parameterised test's case is shown by its `name` in failure messages
// (GoogleTest prints a parameter with operator<< where there is one), for
// every table of cases with a `name` member.
template <class Case, class = decltype(std::declval<const Case&>().name)>
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

}  // namespace
}  // namespace checker

#endif  // CHECKER_TESTS_CASE_NAME_H
