#pragma once
// Small helpers that turn value texts into numbers and back. No locale is consulted: a drive's
// "60.5" reads the same whatever the user's settings are.
#include <string>

// The value of a bit text, most significant bit first; characters past the 16th are ignored,
// missing ones count as '0', and anything but '1' adds nothing. 0 to 65535.
int BitTextToInt(const std::string& text);

// 1 when the text is digits with at most one '.', which may not come first; the empty text gives 1.
int IsNumericText(const std::string& text);

// Stores the number the text stands for: a text without '.' through the integer conversion, one
// with '.' through the decimal conversion, rounded to single precision. Out-of-range numbers
// saturate at the float limits; a text that is no number gives 0. Always returns 1.
int TextToFloat(float* pValue, const std::string& text);

// The integer at the start of the text: leading white space, an optional sign, then digits up to
// the first other character; no digits give 0. Saturates at the int limits instead of overflowing.
int TextToInt(const std::string& text);

// The decimal number at the start of the text (white space, sign, digits with an optional point,
// an optional exponent); no number gives 0. Saturates at the double limits.
double TextToDouble(const std::string& text);

// The value with exactly nDecimals decimals, rounded as printf's "%.*f" rounds, with a '.' point.
std::string FormatFixed(double value, int nDecimals);
