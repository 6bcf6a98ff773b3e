/*
 * Supplies a farewell string and includes <string> itself, so include order doesn't matter.
 */
#pragma once

#include <string>

inline std::string Farewell() { return "bye"; }
