#include "parts.h"

namespace {

int helper() { return 1; }

}  // namespace

int first() { return helper(); }
