// The program takes no command-line arguments and reads no environment of its own.
#include "Quellstonetest.h"

int main() { return QuellstoneMain(); }
