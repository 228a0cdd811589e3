#pragma once
// The check of a value the user typed for a parameter, against the parameter's range text and
// factory default as its row shows them. The check itself shows nothing: it gives the verdict and
// the message, so that the pages, the transfer jobs and both monitors can share it, each with its
// own wording of the range messages; ValidateParameterInput shows the page's box.
#include <string>

#include "pages/ParameterEncoder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Types.h"

// The texts of the parameter's row: its code (Sn-05), its range text and its default text.
struct ParameterInputRow {
    std::string strCode;
    std::string strRange;
    std::string strDefault;
};

// The range messages, printf-style formats whose two conversions take the two bounds.
struct ValidationStyle {
    const char* szIntegerRange;          // "%d" "%d": the integer bounds
    const char* szNegativeIntegerRange;  // "-%d" "%d": the lower bound's magnitude, and 0
    const char* szDecimalRange[3];       // "%.1f" to "%.3f" forms: the decimal bounds
    const char* szSignedRange;           // "%s" "%s": the bound texts of a range that goes negative
};

// The wording of the parameter pages (and of the single-station monitor).
const ValidationStyle& PageValidationStyle();

struct ParameterInputCheck {
    int bAccepted = 1;
    std::string strMessage;  // empty when accepted
    UINT nBoxType = MB_OK;   // a plain box with OK, no icon
};

// The verdict on an entry for the parameter of the row.
ParameterInputCheck CheckParameterInput(const ParameterInputRow& row, const std::string& strEntry,
                                        const ValidationStyle& style = PageValidationStyle());

// The refusal of an entry the encoder could not turn into a word (accepted when it could, or when
// there is nothing to write). The same message forms as the check: empty, not a number, not of the
// parameter's format, or the range the value's kind can hold.
ParameterInputCheck CheckEncodedInput(const std::string& strCode, const ParameterEncoding& encoding,
                                      const ValidationStyle& style = PageValidationStyle());

// Shows the message of a refusal; returns bAccepted.
int ShowParameterInputCheck(const ParameterInputCheck& check);

// The page's check: 1 accepted, 0 refused after its message box.
int ValidateParameterInput(const ParameterInputRow& row, const std::string& strEntry);
