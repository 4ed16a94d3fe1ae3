#include "parts.h"

namespace {

int other();
constexpr int kTwo = 2;

}  // namespace

int second() { return kTwo + other(); }

namespace {

int other() { return 0; }

}  // namespace
