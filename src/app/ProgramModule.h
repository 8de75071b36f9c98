#pragma once

/// Loads one of the program's modules (".so" beside the executable, or where
/// an install puts them) and runs its entry function with the program's
/// arguments; returns its exit code. A module that cannot be loaded is named
/// on standard error with the loader's reason, and gives exit code 3.
int runProgramModule(const char* module, const char* entry, int argc, char* argv[]);
