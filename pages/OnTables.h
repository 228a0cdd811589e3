#pragma once
// What the On family tells beyond its descriptors (see ParameterTable.h for the rows themselves).
#include <string>

// True for the 4700HL models whose motor constants On-20 to On-23 carry four decimals and On-24
// three (the larger models); false for the others and for any code that is no 4700HL model. The
// value decoding and encoding of these rows take the same set, so that entry, table and drive agree.
bool IsOnFourDecimalModel(const std::string& strModel);
