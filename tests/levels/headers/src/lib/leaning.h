#pragma once

// Uses std::string without including <string>: builds only after an include of the includer's.
inline std::string Greeting() { return "hello"; }
