#pragma once
// The font record that grids and printing take: a plain copyable value, compared field by field.
#include <cstring>

#include "platform/core/Types.h"

enum : int { LF_FACESIZE = 32 };

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};

    friend bool operator==(const LOGFONT& a, const LOGFONT& b)
    {
        return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
               a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
               a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
               a.lfCharSet == b.lfCharSet && a.lfOutPrecision == b.lfOutPrecision &&
               a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality &&
               a.lfPitchAndFamily == b.lfPitchAndFamily &&
               std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
    }
};
