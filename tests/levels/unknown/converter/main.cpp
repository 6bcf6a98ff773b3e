/*
 * Exits with success at once, calling nothing from the included header.
 */
#include "files/byte_reader.h"
int main() { return 0; }
