/*
 * Joins two greetings; <string> comes first because lib/leaning.h doesn't include it.
 */
#include <string>

#include "lib/leaning.h"
#include "lib/whole.h"

std::string Both() { return Greeting() + Farewell(); }
