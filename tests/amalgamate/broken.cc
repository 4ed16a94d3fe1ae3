#include "parts.h"

int broken() { return not_declared_anywhere; }
