#include "parts.h"

namespace {

int helper() { return 2; }

}  // namespace

int second() { return helper(); }
